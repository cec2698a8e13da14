/*
 * Drives targets that travel as physics bodies: a child, a turtle, a drunkard and a police and
 * thief pair. Each takes its body and tuning in OnCreate, and Start ends in Relocate, which puts
 * it back to its unfitted beginning. Update follows the player's speed through `_speedRatio`, sets
 * a horizontal velocity and refreshes the hit circle. Apart from the turtle, they are given a run
 * speed only while touching the ground, so falling is left to gravity. A hit goes through
 * FitCommon, and the pair also pass the result to each other.
 */
#include "actions/shot_target/shot_target_ground_runners.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/symbol.h"
#include "player/player.h"
#include "stage/manager/stage_manager.h"

// ---- ground runner ----

void ShotTargetGroundRunner::TakeBody() {
    _rigidbody2D = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    // Runners stand in the background: their bodies meet the ground, never Pom nor each other.
    const int layer = gameObject().layer();
    // The rule applies to a pair of layers, not to this one body, so it covers everything that
    // shares the runner's layer.
    engine::Physics2D::IgnoreLayerCollision(layer, Symbol::LayerShift::Player, true);
    engine::Physics2D::IgnoreLayerCollision(layer, layer, true);
}

bool ShotTargetGroundRunner::TouchesGround() const {
    // One touching collider is enough. A runner with no colliders never counts as grounded, and so
    // is not driven by the code that asks for ground.
    for (engine::Collider2D* c : gameObject().GetComponentsInChildren<engine::Collider2D>()) {
        if (c->IsTouchingLayers(static_cast<uint32_t>(Symbol::LayerPreset::FieldForShotFT))) return true;
    }
    return false;
}

// Replaces only the horizontal part, so a falling runner keeps falling. A NaN or infinite speed is
// dropped and the body keeps its last velocity.
void ShotTargetGroundRunner::SetRunSpeed(float vx) {
    engine::Rigidbody2D* body = _rigidbody2D.Get();
    if (body == nullptr || !std::isfinite(vx)) return;
    body->SetVelocity({vx, body->velocity().y});
}

void ShotTargetGroundRunner::SetGravity(float scale) {
    if (engine::Rigidbody2D* body = _rigidbody2D.Get(); body != nullptr && std::isfinite(scale)) {
        body->SetGravityScale(scale);
    }
}

// Signed: a runner at 12 with the player at 4 gives 8, and the value turns negative once the
// player has passed. With no player, x = 0 stands in.
float ShotTargetGroundRunner::DistanceToPlayer() const {
    const Player* p = player();
    const float px = p != nullptr ? p->transform().position().x : 0.0f;
    return transform().position().x - px;
}

bool ShotTargetGroundRunner::Deletable(const engine::Camera* camera) const {
    const engine::Rigidbody2D* body = _rigidbody2D.Get();
    const engine::Vector3 p = transform().position();
    // Physics moves the body, so its x and y are used when there is one. A 2D body has no depth,
    // so z comes from the transform.
    const engine::Vector3 at = body != nullptr ? engine::Vector3{body->position().x, body->position().y, p.z} : p;
    return OffView(camera, at, _deletableHi);
}

// ---- child ----

void ShotTargetChildDadaParam::Serialize(engine::Archive& ar) {
    ar("_moveSpeedBefore", _moveSpeedBefore);
    ar("_moveSpeedAfter", _moveSpeedAfter);
    ar("_gravity", _gravity);
    ar("_moveStartDistance", _moveStartDistance);
}

void ShotTargetChildDada::Serialize(engine::Archive& ar) {
    SerializeCommon(ar);
    ar("_param", _paramPath);
}

void ShotTargetChildDada::OnCreate() {
    TakeOwnParts();
    TakeBody();
    KeepPlacement();
    // `Deletable()` passes this limit to OffView, so it must be set before the first check.
    _deletableHi = 1.4f;
    // Tuning that is already set is kept; the path is read only when there is none.
    if (_param == nullptr) _param = LoadParam<ShotTargetChildDadaParam>(_paramPath);
}

void ShotTargetChildDada::Start() {
    StartCommon();
    Relocate();
}

void ShotTargetChildDada::Relocate() {
    ResetCommon(false);
    _speedRatio = 1.0f;
}

void ShotTargetChildDada::Update() {
    if (_param == nullptr) return;
    if (FollowPlayerSpeed()) {
        SetGravity(_speedRatio * _param->_gravity);
        SetAnimatorSpeed(_speedRatio);
    }
    // An unfitted child waits until the player is nearer than the start distance: with 8, it
    // stands at 8 and runs at 7.9. Once fitted it runs at any distance. Both cases need ground
    // contact, and in the air the last horizontal speed stays.
    if (!(_beforeFit && DistanceToPlayer() >= _param->_moveStartDistance) && TouchesGround()) {
        SetRunSpeed((_beforeFit ? _param->_moveSpeedBefore : _param->_moveSpeedAfter) * _speedRatio);
    }
    RefreshCircle();
}

void ShotTargetChildDada::OnHitBullet(OnHitEffectInfo& info) {
    FitCommon(info, TransformOf(_fitTextPos), TransformOf(_fitParticlePos));
}

// ---- turtle ----

std::vector<engine::Ref<Pond>> ShotTargetTurtle::_Ponds;

void ShotTargetTurtleParam::Serialize(engine::Archive& ar) {
    ar("_moveSpeedBefore", _moveSpeedBefore);
    ar("_moveSpeedAfter", _moveSpeedAfter);
    ar("_moveSpeedAfterWater", _moveSpeedAfterWater);
    ar("_gravity", _gravity);
    ar("_moveStartDistance", _moveStartDistance);
}

void ShotTargetTurtle::Serialize(engine::Archive& ar) {
    SerializeCommon(ar);
    ar("_param", _paramPath);
}

// The list is shared by all turtles, so the first one destroyed empties it. The others still hold
// their own `_pond`, and a turtle that starts later gathers the list again.
ShotTargetTurtle::~ShotTargetTurtle() {
    // The next stage gathers its own ponds.
    std::vector<engine::Ref<Pond>>().swap(_Ponds);
}

void ShotTargetTurtle::OnCreate() {
    TakeOwnParts();
    TakeBody();
    KeepPlacement();
    _circleCollider2D = engine::Ref<engine::CircleCollider2D>(GetComponent<engine::CircleCollider2D>());
    if (_param == nullptr) _param = LoadParam<ShotTargetTurtleParam>(_paramPath);
}

bool ShotTargetTurtle::InPond() const {
    const Pond* p = _pond.Get();
    const engine::CircleCollider2D* c = _circleCollider2D.Get();
    return p != nullptr && c != nullptr && p->IsTouching(*c);
}

void ShotTargetTurtle::Start() {
    StartCommon();
    // Gathered at the first start, once the whole stage exists.
    if (_Ponds.empty()) {
        // An object may carry several ponds, and each is added. If the stage has none the list
        // stays empty, and the next turtle to start searches again.
        for (engine::GameObject* o : world().FindGameObjectsWithTag(Symbol::Tag::Pond)) {
            for (Pond* p : o->GetComponents<Pond>()) _Ponds.emplace_back(p);
        }
    }
    // Cleared first, so a new start away from water does not keep the former pond. The first pond
    // touched wins, and `InPond()` later asks about that one alone.
    _pond = {};
    if (const engine::CircleCollider2D* c = _circleCollider2D.Get()) {
        for (const engine::Ref<Pond>& p : _Ponds) {
            if (p.Get() != nullptr && p.Get()->IsTouching(*c)) {
                _pond = p;
                break;
            }
        }
    }
    Relocate();
}

void ShotTargetTurtle::Relocate() {
    ResetCommon(false);
    _state = State::Wait;
    _speedRatio = 1.0f;
    // Without gravity the turtle holds its height while it waits and swims. Run turns gravity on
    // when the turtle is out of its pond.
    SetGravity(0.0f);
}

void ShotTargetTurtle::Update() {
    if (_param == nullptr) return;
    if (FollowPlayerSpeed()) SetAnimatorSpeed(_speedRatio);
    switch (_state) {
        case State::Wait:
            if (DistanceToPlayer() < _param->_moveStartDistance) _state = State::Swim;
            break;
        case State::Swim: SetRunSpeed(_param->_moveSpeedBefore * _speedRatio); break;
        case State::Run:
            // Fitted, it runs at its own speeds whatever Pom does.
            if (InPond()) {
                // Gravity is left alone here: still 0 from Relocate until the turtle first leaves
                // the water, so it crosses the pond level.
                SetRunSpeed(_param->_moveSpeedAfterWater);
            } else {
                SetGravity(_param->_gravity);
                if (TouchesGround()) SetRunSpeed(_param->_moveSpeedAfter);
            }
            break;
    }
    RefreshCircle();
}

void ShotTargetTurtle::OnHitBullet(OnHitEffectInfo& info) {
    engine::GameObject* after = _afterFitObj.Get();
    engine::Transform* burst = after != nullptr ? after->transform().Find("FitParticlePos") : nullptr;
    // A false result means the fit did not take, so the state must stay as it is. The burst anchor
    // may be null, when the fitted object or its child is absent.
    if (!FitCommon(info, TransformOf(_fitTextPos), burst)) return;
    _state = State::Run;
}

// ---- drunkard ----

void ShotTargetDrunkardParam::Serialize(engine::Archive& ar) {
    ar("_randMoveX", _randMoveX);
    ar("_finalMoveDir", _finalMoveDir);
    ar("_gravity", _gravity);
    ar("_moveStartDist", _moveStartDist);
}

void ShotTargetDrunkard::Serialize(engine::Archive& ar) {
    SerializeCommon(ar);
    ar("_param", _paramPath);
}

void ShotTargetDrunkard::OnCreate() {
    TakeOwnParts();
    TakeBody();
    KeepPlacement();
    if (engine::GameObject* before = _beforeFitObj.Get()) {
        _beforeFitAnimator = engine::Ref<engine::Animator>(before->GetComponentInChildren<engine::Animator>(true));
    }
    if (_param == nullptr) _param = LoadParam<ShotTargetDrunkardParam>(_paramPath);
}

void ShotTargetDrunkard::Start() {
    StartCommon();
    Relocate();
}

// Signed sum, the net shift of the whole walk: moves of 2, -1 and 3 give 4.
float ShotTargetDrunkard::SumMoveX() const {
    float s = 0.0f;
    if (_param != nullptr) {
        for (float x : _param->_randMoveX) s += x;
    }
    return s;
}

void ShotTargetDrunkard::Relocate() {
    ResetCommon(false);
    // Starts back by the net shift so that the walk ends at the placed spot: placed at 10 with a
    // sum of 4, the drunkard starts at 6.
    transform().SetLocalPosition({_localPos.x - SumMoveX(), _localPos.y, _localPos.z});
    RefreshCircle();
    _moveIdx = 0;
    _state = State::Wait;
    _moveSpeed = 0.0f;
    _moveF.Set(0.0f);
}

void ShotTargetDrunkard::PlayWalk(float dir, float normalizedTime) {
    if (engine::Animator* a = _beforeFitAnimator.Get()) a->Play(dir < 0.0f ? "walk_L" : "walk_R", 0, normalizedTime);
}

void ShotTargetDrunkard::StartWalk() {
    // An empty walk or a speed that is not a positive number leaves the drunkard standing.
    if (_param->_randMoveX.empty()) return;
    const float def = DefaultSpdX();
    float absSum = 0.0f;
    for (float x : _param->_randMoveX) absSum += std::fabs(x);
    // The time the player needs, at default speed, to reach the walk's end. Moves of 2, -1 and 3
    // with a start distance of 6 and a default speed of 2 give (4 + 6) / 2 = 5 seconds. The path
    // walked is 6 long, so the speed is 1.2.
    const float duration = def > 0.0f ? (SumMoveX() + _param->_moveStartDist) / def : 0.0f;
    const float speed = duration > 0.0f ? absSum / duration : 0.0f;
    // Written as a negated test so that NaN is refused too. The state remains Wait, so the next
    // update tries again.
    if (!(speed > 0.0f) || !std::isfinite(speed)) return;
    _moveSpeed = speed;
    const float x0 = _param->_randMoveX.front();
    _moveF.Start(0.0f, x0, nullptr, std::fabs(x0) / _moveSpeed);
    PlayWalk(x0, 0.0f);
    _state = State::Move;
}

void ShotTargetDrunkard::Walk(float dt) {
    const float oldValue = _moveF.value();
    const float newValue = _moveF.Update(dt * _speedRatio);
    // `_moveF` holds the distance covered in the current leg, and its change over the frame
    // becomes a velocity: 0.30 to 0.36 in 0.02 seconds gives 3. A frame of zero length is skipped
    // to avoid dividing by zero.
    if (dt > 0.0f) SetRunSpeed((newValue - oldValue) / dt);
    if (_moveF.isBusy()) return;
    const std::vector<float>& segs = _param->_randMoveX;
    ++_moveIdx;
    float next = 0.0f;
    if (_moveIdx < static_cast<int>(segs.size())) {
        next = segs[static_cast<std::size_t>(_moveIdx)];
        // Lasting |next| / `_moveSpeed`, each leg keeps the same average speed whatever its
        // length.
        _moveF.Start(0.0f, next, _easeInOut, std::fabs(next) / _moveSpeed);
    } else {
        next = _param->_finalMoveDir == ShotTargetDrunkardParam::FinalMoveDir::Right ? 1.0f : -1.0f;
        // After the listed moves comes one very long leg. Covering speed times 10000 in 10000
        // seconds gives back `_moveSpeed`, so the drunkard keeps walking off in the final
        // direction.
        _moveF.Start(0.0f, next * _moveSpeed * 10000.0f, nullptr, 10000.0f);
    }
    const std::size_t prevIdx = static_cast<std::size_t>(_moveIdx - 1);
    // Past the end of the list there is no earlier move to compare, so `next` is used and no turn
    // is seen.
    const float prev = prevIdx < segs.size() ? segs[prevIdx] : next;
    // A negative product means the direction flips: 2 followed by -1 gives -2. The other walk clip
    // then starts at the current clip's time, so the steps do not restart.
    if (prev * next < 0.0f) {
        engine::Animator* a = _beforeFitAnimator.Get();
        const float t = a != nullptr ? a->GetCurrentStateInfo(0).normalizedTime : 0.0f;
        PlayWalk(next, t);
    }
}

void ShotTargetDrunkard::Update() {
    if (_param == nullptr) return;
    if (StageManager::IsAlive() && StageManager::Instance()->pause()) return;
    if (FollowPlayerSpeed()) SetGravity(_speedRatio * _param->_gravity);
    switch (_state) {
        case State::Wait:
            if (_param->_moveStartDist > DistanceToPlayer()) StartWalk();
            break;
        case State::Move:
            // In the air the leg's timer stands still too, so none of the walk is lost before
            // landing.
            if (TouchesGround()) Walk(world().clock().deltaTime());
            break;
        case State::End: break;
    }
    RefreshCircle();
}

void ShotTargetDrunkard::OnHitBullet(OnHitEffectInfo& info) {
    if (!FitCommon(info, TransformOf(_fitTextPos), TransformOf(_fitParticlePos))) return;
    // The End state sets no more speeds, so without this the body would keep the velocity of its
    // last step.
    if (engine::Rigidbody2D* body = _rigidbody2D.Get()) body->SetVelocity({0.0f, 0.0f});
    _state = State::End;
}

// ---- police and thief ----

void ShotTargetPoliceAndTheifParam::Serialize(engine::Archive& ar) {
    ar("_policeSpeed", _policeSpeed);
    ar("_theifSpeed", _theifSpeed);
    ar("_theifSpeedAcc", _theifSpeedAcc);
    ar("_gravity", _gravity);
    ar("_moveStartDist", _moveStartDist);
}

void ShotTargetPoliceAndTheif::Serialize(engine::Archive& ar) {
    SerializeCommon(ar);
    ar("_param", _paramPath);
    ar("_type", _type);
    ar("_afterFitObj2", _afterFitObj2);
    ar("_buddyObj", _buddyObj);
}

void ShotTargetPoliceAndTheif::OnCreate() {
    TakeOwnParts();
    TakeBody();
    KeepPlacement();
    if (_param == nullptr) _param = LoadParam<ShotTargetPoliceAndTheifParam>(_paramPath);
}

void ShotTargetPoliceAndTheif::Start() {
    StartCommon();
    Relocate();
}

float ShotTargetPoliceAndTheif::OwnSpeed() const {
    if (_param == nullptr) return 0.0f;
    return _type == Type::Police ? _param->_policeSpeed : _param->_theifSpeed;
}

void ShotTargetPoliceAndTheif::Relocate() {
    ResetCommon(false);
    Show(_afterFitObj2, false);
    _speedRatio = 1.0f;
    _speedRatioOld = 1.0f;
    _state = State::Wait;
    const float def = DefaultSpdX();
    // The distance covered at its own speed while the player, at default speed, crosses the start
    // distance. With 6, 2 and 1.5 that is 6 / 2 * 1.5 = 4.5, so the runner starts 4.5 behind its
    // placed spot and reaches it after 3 seconds.
    const float lead = _param != nullptr && def > 0.0f ? _param->_moveStartDist / def * OwnSpeed() : 0.0f;
    transform().SetLocalPosition({_localPos.x - lead, _localPos.y, _localPos.z});
    RefreshCircle();
}

void ShotTargetPoliceAndTheif::Update() {
    if (_param == nullptr) return;
    // Saved before FollowPlayerSpeed can change the ratio; Escape needs the old one to read the
    // body's current velocity.
    _speedRatioOld = _speedRatio;
    if (FollowPlayerSpeed(true)) {
        SetGravity(_speedRatio * _param->_gravity);
        SetAnimatorSpeed(_speedRatio);
    }
    switch (_state) {
        case State::Wait:
            // Only the police measures the distance, and it starts both at once. A thief waits for
            // its buddy's call.
            if (_type == Type::Police && _param->_moveStartDist > DistanceToPlayer()) {
                _state = State::Run;
                if (ShotTargetPoliceAndTheif* b = buddy()) b->SetState(State::Run);
            }
            break;
        case State::Run:
            if (TouchesGround()) SetRunSpeed(OwnSpeed() * _speedRatio);
            break;
        case State::Escape: {
            engine::Rigidbody2D* body = _rigidbody2D.Get();
            if (body != nullptr && TouchesGround()) {
                float v = body->velocity().x;
                // Dividing by the old ratio recovers the unscaled speed. With thief speed 2, step
                // 0.1 and both ratios 1.5, a velocity of 1.5 counts as 1, too slow, and is set to
                // 2.1 * 1.5 = 3.15. A velocity of 3 counts as 2 and gains 0.15, giving the same
                // 3.15.
                if (_speedRatioOld > 0.0f && v / _speedRatioOld < _param->_theifSpeed) {
                    v = (_param->_theifSpeed + _param->_theifSpeedAcc) * _speedRatio;
                } else {
                    v += _param->_theifSpeedAcc * _speedRatio;
                }
                SetRunSpeed(v);
            }
            const engine::Camera* cam = StageManager::IsAlive() ? StageManager::Instance()->gameCamera() : nullptr;
            // The escaping thief is hidden only once it is out of view; the state stays Escape.
            if (Deletable(cam)) Show(_beforeFitObj, false);
            break;
        }
        case State::End: break;
    }
    RefreshCircle();
}

void ShotTargetPoliceAndTheif::OnHitBullet(OnHitEffectInfo& info) {
    // The police's fit leaves both anchors empty: no pop-up, no burst.
    const bool thief = _type == Type::Theif;
    if (!FitCommon(info, thief ? TransformOf(_fitTextPos) : nullptr, thief ? TransformOf(_fitParticlePos) : nullptr)) {
        return;
    }
    if (engine::Rigidbody2D* body = _rigidbody2D.Get()) body->SetVelocity({0.0f, 0.0f});
    _state = State::End;
    // Reached only after a successful fit, so a refused hit does not disturb the buddy.
    // BuddyReaction makes no call back, so the two cannot loop.
    if (ShotTargetPoliceAndTheif* b = buddy()) b->BuddyReaction();
}

// Settles the partner that was not hit. It skips FitCommon, so the flags are cleared here to take
// it out of aiming, and no anchors are reported. A thief runs away, while a police switches to its
// second fitted look.
void ShotTargetPoliceAndTheif::BuddyReaction() {
    _beforeFit = false;
    _isTargetable = false;
    if (_type == Type::Theif) {
        _state = State::Escape;
    } else {
        Show(_beforeFitObj, false);
        Show(_afterFitObj2, true);
        _state = State::End;
    }
}
