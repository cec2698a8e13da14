/*
 * Runs three set pieces: dancers whose number grows with fits up to a limit, a pair who toss a
 * ball to and fro once fitted, and a batter with pitched balls. For the dancers and the pair,
 * Relocate restores the state before the fit and OnHitBullet starts the motion that Update carries
 * on. The batter's Update rents balls from a pool as the player passes two points; each ball then
 * moves itself and makes its batter swing. The dancer count and the ball pool are static, so
 * targets of one kind share them.
 */
#include "actions/shot_target/shot_target_group_set_pieces.h"

#include <algorithm>
#include <cmath>

#include "actions/kedama_shot/delegate_kedama_collider.h"
#include "actions/shot_target/volume_aabb.h"
#include "foundation/nu/world_circle.h"
#include "engine/anim/animator.h"
#include "engine/assets/object_template.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "stage/gimmick/parabola_2d.h"
#include "stage/manager/stage_manager.h"

// ---- dance troupe ----

int ShotTargetDanceAwa::_DancerNum = 3;

void ShotTargetDanceAwaParam::Serialize(engine::Archive& ar) {
    ar("_moveSpeed", _moveSpeed);
    ar("_groupDendity", _groupDendity);
    ar("_groupAspectRatio", _groupAspectRatio);
    ar("_groupNumMax", _groupNumMax);
}

// Reports the first bad value through reason, which stays untouched on success. The form !(x > 0)
// also turns away NaN, since any ordered comparison with NaN is false, and isfinite turns away
// infinity. All three values serve as divisors: the first two in SpreadOf, _moveSpeed in the walk
// time of OnHitBullet.
bool ShotTargetDanceAwaParam::Validate(std::string& reason) const {
    if (!(_groupDendity > 0.0f) || !std::isfinite(_groupDendity)) {
        reason = "_groupDendity must be a number > 0";
        return false;
    }
    if (!(_groupAspectRatio > 0.0f) || !std::isfinite(_groupAspectRatio)) {
        reason = "_groupAspectRatio must be a number > 0";
        return false;
    }
    if (!(_moveSpeed > 0.0f) || !std::isfinite(_moveSpeed)) {
        reason = "_moveSpeed must be a number > 0";
        return false;
    }
    return true;
}

void ShotTargetDanceAwa::Serialize(engine::Archive& ar) {
    SerializeCommon(ar);
    ar("_param", _paramPath);
    ar("_groupObj", _groupObj);
}

void ShotTargetDanceAwa::OnCreate() {
    TakeOwnParts();
    if (engine::GameObject* after = _afterFitObj.Get()) {
        _afterFitObjAnimator = engine::Ref<engine::Animator>(after->GetComponentInChildren<engine::Animator>(true));
    }
    if (_param == nullptr) _param = LoadParam<ShotTargetDanceAwaParam>(_paramPath);
    _soundEffectForOld.LoadSoundBank();
    KeepPlacement(_afterFitObj.Get() != nullptr ? &_afterFitObj.Get()->transform() : nullptr);
    _instancedObjNum = 3;
    // Slots 0 to 2 all refer to the group object, so an index in _instancedObj matches a dancer
    // number and copies begin at slot 3.
    _instancedObj.assign(3, _groupObj);
}

void ShotTargetDanceAwa::Start() {
    // Every dance target starts the stage's troupe anew at three.
    _DancerNum = 3;
    // The count is reset before Relocate reads it; at three dancers Relocate neither makes copies
    // nor scatters any.
    StartCommon();
    Relocate();
}

// Both sides grow in step with n, and the aspect ratio stretches x by as much as it shrinks z.
// With density 2, ratio 1.5 and n = 4, x is 4 / 2 * 1.5 = 3 and z is 4 / 2 / 1.5 = 1.33. Without a
// parameter set, or where a result is not finite, the spread is 0 and PickSpot returns the centre
// itself.
engine::Vector2 ShotTargetDanceAwa::SpreadOf(int n) const {
    if (_param == nullptr) return {};
    const float w = static_cast<float>(n) / _param->_groupDendity * _param->_groupAspectRatio;
    const float h = static_cast<float>(n) / _param->_groupDendity / _param->_groupAspectRatio;
    return {std::isfinite(w) ? w : 0.0f, std::isfinite(h) ? h : 0.0f};
}

// The spread is centred on the group object, or on this target if there is none. Spots lie on both
// sides in x but only towards lower z: a spread of (3, 1.33) around (10, 5) gives x from 7 to 13
// and z from 3.67 to 5. The y of the result holds a world z.
engine::Vector2 ShotTargetDanceAwa::PickSpot(int n) {
    const engine::GameObject* g = _groupObj.Get();
    const engine::Vector3 c = g != nullptr ? g->transform().position() : transform().position();
    const engine::Vector2 s = SpreadOf(n);
    engine::Random& rnd = world().random();
    return {c.x + rnd.Range(-s.x, s.x), c.z + rnd.Range(-s.y, 0.0f)};
}

void ShotTargetDanceAwa::Relocate() {
    _isHitEnable = true;
    _isTargetable = true;
    RefreshCircle();
    Show(_beforeFitObj, true);
    Show(_afterFitObj, false);
    _beforeFit = true;
    _speedRatio = 1.0f;
    _moveV.Stop();
    engine::GameObject* after = _afterFitObj.Get();
    // A walk begun by OnHitBullet leaves this object at some spot of the spread, so its local
    // position is put back after the move is stopped.
    if (after != nullptr) after->transform().SetLocalPosition(_localPos);
    engine::Transform* holder = transform().childCount() > 0 ? transform().GetChild(0) : &transform();
    // Only missing copies are made, so repeated calls do not pile them up. With 3 slots filled and
    // a count of 5, slots 3 and 4 are added; a further call at 5 adds none. The count is shared,
    // so fits on other dance targets add dancers here too.
    for (int i = _instancedObjNum; i < _DancerNum && after != nullptr; ++i) {
        engine::GameObject* copy = engine::Instantiate(*after, holder, true);
        if (copy == nullptr) break;
        // The source object was hidden a few lines above, so the copy is switched on explicitly.
        copy->SetActive(true);
        _instancedObj.emplace_back(copy);
    }
    // Taken from the vector rather than from _DancerNum, because a failed Instantiate ends the
    // loop early; the next Relocate then tries again from the first missing slot.
    _instancedObjNum = static_cast<int>(_instancedObj.size());
    if (_DancerNum >= 4) {
        const engine::GameObject* g = _groupObj.Get();
        const float y = g != nullptr ? g->transform().position().y : transform().position().y;
        // Each relocation scatters the copies afresh over the spread for the current count. Slots
        // below 3 are the group object, which must stay put because PickSpot measures from it.
        for (int i = 3; i < _DancerNum && i < _instancedObjNum; ++i) {
            engine::GameObject* o = _instancedObj[static_cast<std::size_t>(i)].Get();
            if (o == nullptr) continue;
            const engine::Vector2 spot = PickSpot(_DancerNum);
            o->transform().SetPosition({spot.x, y, spot.y});
        }
    }
}

// _speedRatio scales both the walk and the animation, so the steps keep pace with the ground
// covered. The walk sets x and z and keeps the current height; once it ends, the animation returns
// to speed 1.
void ShotTargetDanceAwa::Update() {
    FollowPlayerSpeed();
    engine::Animator* anim = _afterFitObjAnimator.Get();
    if (_moveV.isBusy()) {
        const engine::Vector2 v = _moveV.Update(world().clock().deltaTime() * _speedRatio);
        if (engine::GameObject* after = _afterFitObj.Get()) {
            after->transform().SetPosition({v.x, after->transform().position().y, v.y});
        }
        if (anim != nullptr) anim->SetSpeed(std::max(_speedRatio, 0.0f));
    } else if (anim != nullptr) {
        anim->SetSpeed(1.0f);
    }
}

void ShotTargetDanceAwa::OnHitBullet(OnHitEffectInfo& info) {
    if (!FitCommon(info, TransformOf(_fitTextPos), TransformOf(_fitParticlePos))) return;
    _soundEffectForOld.PlayFitSuccessSE(transform());
    if (_param == nullptr) return;
    // Only the number grows here; the extra dancers appear when a dance target next runs Relocate.
    // The spot below is already picked from the spread for the raised count.
    if (_DancerNum < _param->_groupNumMax) ++_DancerNum;
    engine::GameObject* after = _afterFitObj.Get();
    if (after == nullptr) return;
    const engine::Vector3 p = after->transform().position();
    const engine::Vector2 from{p.x, p.z};
    const engine::Vector2 to = PickSpot(_DancerNum);
    const float dx = to.x - from.x, dz = to.y - from.y;
    // The duration is distance over speed, so long and short walks look equally fast: a spot 3
    // away in x and 4 in z is 5 away, which takes 2.5 s at speed 2.
    _moveV.Start(from, to, nullptr, std::sqrt(dx * dx + dz * dz) / _param->_moveSpeed);
}

// ---- volleyball pair ----

void ShotTargetVBallBeachPlayers::Serialize(engine::Archive& ar) {
    ar("_wpBeforeFitObj", _wpBeforeFitObj);
    ar("_wpSuccessFitObj", _wpSuccessFitObj);
    ar("_wpFailureFitObj", _wpFailureFitObj);
    ar("_wpSuccessFitAnimator", _wpSuccessFitAnimator);
    ar("_cpBeforeFitObj", _cpBeforeFitObj);
    ar("_cpSuccessFitObj", _cpSuccessFitObj);
    ar("_cpFailureFitObj", _cpFailureFitObj);
    ar("_cpSuccessFitAnimator", _cpSuccessFitAnimator);
    ar("_fitTextPos", _fitTextPos);
    ar("_fitParticlePos", _fitParticlePos);
    ar("_ballParabola", _ballParabola);
}

void ShotTargetVBallBeachParam::Serialize(engine::Archive& ar) {
    ar("_ballPassTime", _ballPassTime);
    ar("_score", _score);
}

void ShotTargetVBallBeach::Serialize(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_worldCircle", _worldCircle);
    ar("_volumeAABB", _aabb);
    ar("_delegateKedamaCollider", _delegateKedamaCollider);
    ar("_vBallBeachObj", _vBallBeachObj);
    ar("_leftWaiting", _leftWaiting);
    ar("_rightWaiting", _rightWaiting);
    ar("_arrangement", _arrangement);
    ar("_param", _paramPath);
}

void ShotTargetVBallBeach::OnCreate() {
    if (DelegateKedamaCollider* d = _delegateKedamaCollider.Get())
        d->SetOnHitKedamaFunction([this] { OnHitFailure(); });
    if (_param == nullptr) _param = LoadParam<ShotTargetVBallBeachParam>(_paramPath);
    _soundEffectForOld.LoadSoundBank();
}

void ShotTargetVBallBeach::Start() { Relocate(); }

// ChangeArrangement shows and hides the objects itself, so _fitState is set directly and not
// through ChangeFitState. The parabola is computed last because the arrangement decides whose path
// is used.
void ShotTargetVBallBeach::Relocate() {
    _isHitEnable = true;
    _isTargetable = true;
    ChangeArrangement(_arrangement);
    _fitState = FitState::Before;
    if (ShotTargetVBallBeachPlayers* a = active(); a != nullptr && a->_ballParabola.Get() != nullptr) {
        a->_ballParabola.Get()->CalcParabola();
    }
}

void ShotTargetVBallBeach::ChangeArrangement(Arrangement a) {
    if (a == Arrangement::Random) {
        // Random is settled here, before anything reads the side, so _activeArrangement never
        // holds Random and the toss direction can be derived from it.
        a = world().random().Range(0, 2) == 0 ? Arrangement::LeftWaiting : Arrangement::RightWaiting;
    }
    const bool left = a == Arrangement::LeftWaiting;
    if (ShotTargetVBallBeachPlayers* l = _leftWaiting.Get()) l->gameObject().SetActive(left);
    if (ShotTargetVBallBeachPlayers* r = _rightWaiting.Get()) r->gameObject().SetActive(!left);
    _active = left ? _leftWaiting : _rightWaiting;
    _activeArrangement = a;
    ShotTargetVBallBeachPlayers* p = _active.Get();
    if (p == nullptr) return;
    // Only the chosen pair is reset. The other is inactive as a whole and gets its own reset when
    // it is chosen.
    for (const auto* o : {&p->_wpBeforeFitObj, &p->_cpBeforeFitObj}) Show(*o, true);
    for (const auto* o :
         {&p->_wpFailureFitObj, &p->_cpFailureFitObj, &p->_wpSuccessFitObj, &p->_cpSuccessFitObj, &_vBallBeachObj}) {
        Show(*o, false);
    }
    DelegateKedamaCollider* obstacle = _delegateKedamaCollider.Get();
    // Success switches the collider's object off, so a relocated pair needs it on again.
    if (obstacle != nullptr) obstacle->gameObject().SetActive(true);
    if (WorldCircle* c = _worldCircle.Get(); c != nullptr && p->_wpBeforeFitObj.Get() != nullptr) {
        const engine::Vector3 local =
            c->transform().InverseTransformPoint(p->_wpBeforeFitObj.Get()->transform().position());
        // Moves the hit circle onto the waiting player, in the circle's own space. Setting y to
        // the radius rests its lowest point at local height 0: a player at local (1.5, 0.2, -1)
        // with radius 0.5 gives (1.5, 0.5, -1). RefreshCircle has to follow this change.
        c->centerOfs = {local.x, c->radius, local.z};
    }
    RefreshCircle();
    if (obstacle != nullptr && p->_cpBeforeFitObj.Get() != nullptr) {
        // The collider that causes a failure goes where the other player stands; UpdateCollider
        // comes after the move so that it works from the new position.
        obstacle->transform().SetPosition(p->_cpBeforeFitObj.Get()->transform().position());
        obstacle->UpdateCollider();
    }
}

void ShotTargetVBallBeach::ObjSetActive(FitState s, bool on) {
    ShotTargetVBallBeachPlayers* p = _active.Get();
    if (p == nullptr) return;
    switch (s) {
        case FitState::Before:
            Show(p->_wpBeforeFitObj, on);
            Show(p->_cpBeforeFitObj, on);
            break;
        case FitState::Failure:
            Show(p->_wpFailureFitObj, on);
            Show(p->_cpFailureFitObj, on);
            break;
        case FitState::Success:
            Show(_vBallBeachObj, on);
            Show(p->_wpSuccessFitObj, on);
            Show(p->_cpSuccessFitObj, on);
            // The collider runs opposite to the success objects: entering Success turns it off, so
            // the fitted pair can no longer fail, and leaving Success turns it back on.
            if (DelegateKedamaCollider* d = _delegateKedamaCollider.Get()) d->gameObject().SetActive(!on);
            break;
    }
}

// Asking for the current state does nothing, so repeated hits on the collider do not toggle
// objects. The old state is hidden before the new one is shown, so an object used by both ends up
// visible.
void ShotTargetVBallBeach::ChangeFitState(FitState s) {
    if (s == _fitState) return;
    ObjSetActive(_fitState, false);
    _fitState = s;
    ObjSetActive(s, true);
}

// Leaves _isTargetable alone, and OnHitBullet refuses only Success, so a failed pair can still be
// fitted.
void ShotTargetVBallBeach::OnHitFailure() { ChangeFitState(FitState::Failure); }

void ShotTargetVBallBeach::OnHitBullet(OnHitEffectInfo& info) {
    // Cleared before the refusal below, so a repeated hit hands back no effect positions from an
    // earlier one.
    info = OnHitEffectInfo{};
    if (_fitState == FitState::Success) return;
    _isTargetable = false;
    ChangeFitState(FitState::Success);
    if (ShotTargetVBallBeachPlayers* p = active()) {
        info.fitTextPos = TransformOf(p->_fitTextPos);
        info.fitEffectPos = TransformOf(p->_fitParticlePos);
    }
    // Chosen so that the waiting player tosses first on either side: true for LeftWaiting, false
    // for RightWaiting. PlayTossBallAnimation reads it, so it must be set before that call.
    _ballPassDir = _activeArrangement == Arrangement::LeftWaiting;
    _ballPassTime = 0.0f;
    PlayTossBallAnimation();
}

void ShotTargetVBallBeach::PlayTossBallAnimation() {
    ShotTargetVBallBeachPlayers* p = active();
    if (p == nullptr) return;
    // Works out the tosser from side and direction. LeftWaiting with direction true gives false !=
    // true, so the waiting player tosses; after the flip it is false != false, and the other
    // player does. RightWaiting mirrors this.
    const bool waitingTosses = (_activeArrangement != Arrangement::LeftWaiting) != _ballPassDir;
    _lastTosser = waitingTosses ? p->_wpSuccessFitAnimator : p->_cpSuccessFitAnimator;
    if (engine::Animator* a = _lastTosser.Get()) a->SetTrigger("JumpTrigger");
    if (!SoundEffectForOld::IsOutScreen(transform())) _soundEffectForOld.PlayFitSuccessSE(transform());
}

void ShotTargetVBallBeach::Update() {
    if (_fitState != FitState::Success || _param == nullptr) return;
    const float span = _param->_ballPassTime;
    _ballPassTime += world().clock().deltaTime();
    // The time past the span is dropped, so each pass starts exactly at a player. With a span of
    // 1, 0.98 + 0.05 = 1.03 becomes 0 and the direction flips; a ball that ran from 0 to 1 now
    // starts at 1 - 0 = 1, where it had arrived.
    if (_ballPassTime > span) {
        _ballPassDir = !_ballPassDir;
        _ballPassTime = 0.0f;
        PlayTossBallAnimation();
    }
    ShotTargetVBallBeachPlayers* p = active();
    const Parabola2D* path = p != nullptr ? p->_ballParabola.Get() : nullptr;
    engine::GameObject* ball = _vBallBeachObj.Get();
    if (path == nullptr || ball == nullptr) return;
    // A span of 0 or less would make the division meaningless, so the ball is then put at the end
    // of its pass.
    const float r = span > 0.0f ? _ballPassTime / span : 1.0f;
    ball->transform().SetPosition(path->CalcPosFromXRatio(_ballPassDir ? r : 1.0f - r));
}

bool ShotTargetVBallBeach::Deletable(const engine::Camera* camera) const {
    return OffView(camera, transform().position());
}

// ---- batter ----

engine::Ref<engine::GameObject> ShotTargetBaseball::_ballPoolObj;

void ShotTargetBaseball_Ball::Serialize(engine::Archive& ar) {
    ar("_beforeModel", _beforeModel);
    ar("_fitModel", _fitModel);
}

// Gives null both for a ball without an owner and for an owner of another type; callers must
// check.
ShotTargetBaseball* ShotTargetBaseball_Ball::owner() const { return dynamic_cast<ShotTargetBaseball*>(_owner.Get()); }

// Balls are reused, so everything OwnerSwing changes is undone here: models, rotation, direction
// and _hitAway.
void ShotTargetBaseball_Ball::Initialize(ShotTargetBaseball* owner, engine::Vector3 position) {
    _owner = engine::Ref<engine::Component>(owner);
    transform().SetPosition(position);
    if (engine::GameObject* o = _beforeModel.Get()) o->SetActive(true);
    if (engine::GameObject* o = _fitModel.Get()) o->SetActive(false);
    transform().SetRotation(engine::Quaternion::identity());
    // Only a direction for now; Update puts in the speed. Its negative x already matters, because
    // ReturnOnOutDisplay checks the sign before that, and this keeps a ball starting beyond the
    // right range in play.
    _moveVec = engine::Vector3{-1.0f, 0.0f, 0.0f};  // thrown towards the batter
    _hitAway = false;
}

bool ShotTargetBaseball_Ball::isFit() const {
    const ShotTargetBaseball* o = owner();
    return o != nullptr && o->isFit();
}

void ShotTargetBaseball_Ball::ReturnOnOutDisplay() {
    if (!StageManager::IsAlive()) return;
    const StageManager* stage = StageManager::Instance();
    // Only a ball moving away from Pom outside the range goes back: one thrown from
    // beyond the range ahead would otherwise go back before it ever came by.
    const float x = transform().position().x;
    // A ball with no horizontal movement counts as moving left, so it can go back only past the
    // left range.
    const bool gone = (!stage->IsInsideOfLeftRange(x) && _moveVec.x <= 0.0f) ||
                      (!stage->IsInsideOfRightRange(x) && _moveVec.x > 0.0f);
    if (gone) Return();
}

void ShotTargetBaseball_Ball::OwnerSwing() {
    ShotTargetBaseball* o = owner();
    if (o == nullptr || !o->IsInSwingRange(*this)) return;
    o->Swing();
    if (!o->isFit()) return;
    if (engine::GameObject* m = _beforeModel.Get()) m->SetActive(false);
    if (engine::GameObject* m = _fitModel.Get()) m->SetActive(true);
    // Turns the rightward direction about z: 45 degrees at speed 20 gives a velocity of about
    // (14.1, 14.1, 0). The model gets the same rotation, so it points along its flight.
    const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, 0.0f, o->fitBallAngle);
    _moveVec = (turn * engine::Vector3{1.0f, 0.0f, 0.0f}) * o->fitBallSpeed;
    transform().SetRotation(turn);
    _hitAway = true;
}

// The owner is read after ReturnOnOutDisplay because OnReturn clears it, and a ball without an
// owner must not move on. The swing comes before the movement, so a hit takes effect in the same
// frame.
void ShotTargetBaseball_Ball::Update() {
    ReturnOnOutDisplay();
    ShotTargetBaseball* o = owner();
    if (o == nullptr) return;
    OwnerSwing();
    // Until a fitted batter hits it away the ball flies at the pitch speed, also
    // towards a batter fitted before it came by.
    if (!_hitAway) {
        // The pitch speeds up with the player: speed 10 at ratio 1.5 flies at 15. A ratio of 0 or
        // less counts as 1, so the ball does not stop or turn round in the air.
        const float ratio = StageManager::IsAlive() ? StageManager::Instance()->playerMoveSpdRatio() : 1.0f;
        _moveVec = engine::Vector3{-1.0f, 0.0f, 0.0f} * (o->beforeBallSpeed * (ratio > 0.0f ? ratio : 1.0f));
    }
    transform().SetPosition(transform().position() + _moveVec * world().clock().deltaTime());
}

void ShotTargetBaseball::Serialize(engine::Archive& ar) {
    ar("_beforeAnimator", _beforeAnimator);
    ar("_fitAnimator", _fitAnimator);
    ar("_ballPoolPrefab", _ballPoolPrefab);
    ar("_ballInitialPos", _ballInitialPos);
    ar("_swingStartPosX", _swingStartPosX);
    ar("_swingRange", _swingRange);
    ar("_firstTriggerPosX", _firstTriggerPosX);
    ar("_secondTriggerPosX", _secondTriggerPosX);
    ar("beforeBallSpeed", beforeBallSpeed);
    ar("fitBallSpeed", fitBallSpeed);
    ar("fitBallAngle", fitBallAngle);
}

// The first batter to start creates the pool and later ones find it in _ballPoolObj. If there is
// no template or the copy fails, _ballPool stays empty and Pitching does nothing.
void ShotTargetBaseball::Start() {
    if (_ballPoolObj.Get() == nullptr) {
        if (_ballPoolPrefab.empty()) return;
        const auto* prefab = engine::Resources::Load<engine::ObjectTemplate>(_ballPoolPrefab);
        if (prefab == nullptr) {
            engine::Log::Dev(gameObject().name() + ": no ball pool template '" + _ballPoolPrefab + "'; no pitching");
            return;
        }
        engine::GameObject* pool = engine::Instantiate(*prefab);
        if (pool == nullptr) return;
        pool->SetName("BallPool");
        _ballPoolObj = engine::Ref<engine::GameObject>(pool);
    }
    _ballPool = engine::Ref<PoolableComponent>(_ballPoolObj.Get()->GetComponent<PoolableComponent>());
}

// Clears the shared reference, so the next batter to start makes a new pool; batters already
// started keep their own reference in _ballPool.
void ShotTargetBaseball::OnDestroy() { _ballPoolObj.Reset(); }

void ShotTargetBaseball::Relocate() { _nowPitchState = PITCH_STATE::FIRST; }

float ShotTargetBaseball::PlayerX() const {
    return StageManager::IsAlive() ? StageManager::Instance()->playerPosition().x : 0.0f;
}

// With the batter at x = 100 and an offset of -7, this turns true once the player is past 93.
bool ShotTargetBaseball::IsOverFirstTrigger() const { return PlayerX() > transform().position().x + _firstTriggerPosX; }

bool ShotTargetBaseball::IsOverSecondTrigger() const {
    return PlayerX() > transform().position().x + _secondTriggerPosX;
}

// Throws at most two balls per relocation. A player already past both points gets both in one
// frame: with the batter at 100 and offsets -7 and -3, that holds for any x above 97. The state
// moves on even if no ball could be rented, so a missed pitch is not repeated.
void ShotTargetBaseball::Update() {
    if (_nowPitchState == PITCH_STATE::END || !IsOverFirstTrigger()) return;
    if (_nowPitchState == PITCH_STATE::FIRST) {
        Pitching();
        _nowPitchState = PITCH_STATE::SECOND;
        if (IsOverSecondTrigger()) {
            Pitching();
            _nowPitchState = PITCH_STATE::END;
        }
    } else if (IsOverSecondTrigger()) {
        Pitching();
        _nowPitchState = PITCH_STATE::END;
    }
}

void ShotTargetBaseball::Pitching() {
    PoolableComponent* pool = _ballPool.Get();
    if (pool == nullptr) return;
    if (auto* ball = pool->Rent<ShotTargetBaseball_Ball>())
        ball->Initialize(this, transform().position() + _ballInitialPos);
}

bool ShotTargetBaseball::isFit() const {
    const engine::Animator* a = _fitAnimator.Get();
    return a != nullptr && a->isActiveAndEnabled();
}

void ShotTargetBaseball::Swing() {
    ++_swingCount;
    engine::Animator* a = (isFit() ? _fitAnimator : _beforeAnimator).Get();
    if (a != nullptr) a->Play("Swing");
}

// Compares x only, both ends included. A batter at 100 with start 0.5 and range 2 covers 98.5 to
// 100.5, and a ball pitched from the right enters at 100.5.
bool ShotTargetBaseball::IsInSwingRange(const ShotTargetBaseball_Ball& ball) const {
    const float s = transform().position().x + _swingStartPosX;
    const float x = ball.transform().position().x;
    return s - _swingRange <= x && x <= s;
}
