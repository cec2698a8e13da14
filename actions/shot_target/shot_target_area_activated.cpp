/*
 * Three shot targets that wait until the player's box meets an area box: a mermaid that then leaps
 * forward in arcs, a flying man who moves with the player's run speed, and a hammock that drops
 * along a parabola. Start leads to Relocate, which resets the state and caches the area's world
 * box, so it must run before Update. Update tests that box and then drives the movement, and
 * OnHitBullet answers a hit with the places for the fit effect and text. A missing param asset
 * reduces or stops the movement instead of ending the stage.
 */
#include "actions/shot_target/shot_target_area_activated.h"

#include <algorithm>
#include <cmath>

#include "actions/shot_target/volume_aabb.h"
#include "foundation/nu/world_circle.h"
#include "engine/assets/curve_field.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "foundation/sound/sound_player.h"
#include "player/player.h"
#include "stage/gimmick/parabola_2d.h"
#include "stage/manager/stage_manager.h"

// False without a player, so a waiting target simply goes on waiting.
bool PlayerBoxMeets(const Player* player, const Nu::Math::AABB& area) {
    return player != nullptr && Nu::Math::IntersectAABBXY(player->worldAABB(), area);
}

namespace {

// Called from Relocate, not per frame: an area that moves afterwards keeps its old box until the
// next Relocate. Without a volume the result is a default AABB.
Nu::Math::AABB WorldBoxOf(const engine::Ref<VolumeAABB>& v) {
    Nu::Math::AABB b;
    if (const VolumeAABB* box = v.Get()) box->GetWorldVolume(b);
    return b;
}

}  // namespace

// ---- mermaid ----

void ShotTargetMermaidParam::Serialize(engine::Archive& ar) {
    ar("_moveSpeedOffset", _moveSpeedOffset);
    ar("_jumpDistance", _jumpDistance);
    ar("_jumpTop", _jumpTop);
    ar("_moveDirAngleApplyRatio", _moveDirAngleApplyRatio);
}

bool ShotTargetMermaidParam::Validate(std::string& reason) const {
    if (!std::isfinite(_moveSpeedOffset) || !std::isfinite(_jumpDistance) || !std::isfinite(_jumpTop) ||
        !std::isfinite(_moveDirAngleApplyRatio)) {
        reason = "every value must be a finite number";
        return false;
    }
    // LeapDuration divides this distance by the speed, so zero would mean no leap at all. The
    // speed offset may be negative; Start checks its sum with the target's own default speed,
    // which this asset does not know.
    if (!(_jumpDistance > 0.0f)) {
        reason = "_jumpDistance must be > 0";
        return false;
    }
    return true;
}

void ShotTargetMermaid::Serialize(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_beforeFitObj", _beforeFitObj);
    ar("_afterFitObj", _afterFitObj);
    ar("_activateArea", _activateArea);
    // The key differs from the field name here and for "_fitEffecttPos" below. The key is what
    // stored data is matched by, so renaming the field must leave the string alone.
    ar("_bulletCollisionCircle", _worldCircle);
    ar("_viewVolume", _aabb);
    ar("_fitTextPos", _fitTextPos);
    ar("_fitEffecttPos", _fitParticlePos);
    ar("_score", _score);
    ar("_param", _paramPath);
    ar("_beforeSplash", _beforeSplash);
    ar("_afterSplash", _afterSplash);
}

void ShotTargetMermaid::OnCreate() {
    _localPos = transform().localPosition();
    // A param that is already set is kept; only a null one is loaded from the path.
    if (_param == nullptr) _param = LoadParam<ShotTargetMermaidParam>(_paramPath);
    _soundEffectForOld.LoadSoundBank();
}

void ShotTargetMermaid::Start() {
    StartCommon();
    // This only logs. The mermaid stays still because LeapDuration then returns 0 and Move leaves
    // early.
    if (_param != nullptr && DefaultSpdX() + _param->_moveSpeedOffset <= 0.0f) {
        engine::Log::Dev(gameObject().name() + ": defaultSpdX + _moveSpeedOffset must be > 0; the mermaid stays still");
    }
    Relocate();
}

void ShotTargetMermaid::Relocate() {
    _isHitEnable = false;
    _isTargetable = false;
    transform().SetLocalPosition(_localPos);
    _state = State::WaitForActivate;
    _time = 0.0f;
    _activateAreaAABB = WorldBoxOf(_activateArea);
    RefreshCircle();
    _beforeFit = true;
    Show(_beforeFitObj, false);
    Show(_afterFitObj, false);
}

// Time for one leap when the player runs at the default speed: distance 6 at speed 2 + 1 gives 2
// seconds. Zero means that no leap is possible, and it also keeps Move from dividing by zero.
float ShotTargetMermaid::LeapDuration() const {
    if (_param == nullptr) return 0.0f;
    const float speed = DefaultSpdX() + _param->_moveSpeedOffset;
    const float t = speed > 0.0f ? _param->_jumpDistance / speed : 0.0f;
    return std::isfinite(t) && t > 0.0f ? t : 0.0f;
}

void ShotTargetMermaid::Move(float dt) {
    const Player* p = player();
    const float def = DefaultSpdX();
    const float leap = LeapDuration();
    if (p == nullptr || !(def > 0.0f) || !(leap > 0.0f)) return;
    // Time advances at the player's pace: at twice the default speed a leap takes half as long,
    // and at speed 0 the mermaid hangs where it is.
    _time += p->landingMoveSpdX() / def * dt;
    bool landed = false;
    if (_time >= leap) {
        // The overshoot is dropped, so the landing frame sits exactly at e = 1, back at the base
        // height.
        _time = leap;
        landed = true;
    }
    const float e = _time / leap;
    const engine::Vector3 own = transform().position();
    const float top = std::max(_param->_jumpTop, 0.0f);
    // Height follows 4 * top * e * (1 - e): 0 at both ends and top at e = 0.5. With top 3 and e
    // 0.25 it is 2.25 above the base.
    const engine::Vector3 target{_moveBasePosition.x + e * _param->_jumpDistance,
                                 _moveBasePosition.y + 4.0f * top * e * (1.0f - e), own.z};
    if (landed) {
        // The next leap starts where this one lands.
        _moveBasePosition = {target.x, target.y};
        _time = 0.0f;
        engine::ParticleSystem* splash = (_beforeFit ? _beforeSplash : _afterSplash).Get();
        if (splash != nullptr) splash->Play();
        // Update puts both splash systems here every frame, so a splash stays at the landing point
        // while the mermaid leaps on.
        _splashPos = {target.x, 0.0f, own.z};
        if (_beforeFit && !SoundEffectForOld::IsOutScreen(transform())) {
            _soundEffectForOld.PlayFitSuccessSE(transform());
        }
    }
    // The heading comes from this frame's step; without a step there is no direction, and the old
    // rotation stays.
    if (target.x != own.x || target.y != own.y) {
        float a = std::atan2(target.y - own.y, target.x - own.x);
        // Before the fit the heading is turned by 4.712389 radians, or 270 degrees, so a step
        // straight to the right gives 270. After the fit it is only scaled: 0.5 radians at ratio
        // 0.5 becomes 0.25, about 14.3 degrees.
        a = _beforeFit ? a + 4.712389f : a * _param->_moveDirAngleApplyRatio;
        transform().SetRotation(engine::Quaternion::AngleAxis(a * 57.29578f, engine::Vector3{0.0f, 0.0f, 1.0f}));
    }
    transform().SetPosition(target);
    RefreshCircle();
}

void ShotTargetMermaid::Update() {
    if (_state == State::WaitForActivate) {
        if (PlayerBoxMeets(player(), _activateAreaAABB)) {
            _isTargetable = true;
            _isHitEnable = true;
            Show(_beforeFitObj, true);
            const engine::Vector3 p = transform().position();
            // The first arc starts from where the mermaid stands on activation; Move first runs in
            // the next frame.
            _moveBasePosition = {p.x, p.y};
            _state = State::Move;
        }
    } else {
        Move(world().clock().deltaTime());
    }
    for (const auto* ref : {&_beforeSplash, &_afterSplash}) {
        if (engine::ParticleSystem* s = ref->Get()) s->transform().SetPosition(_splashPos);
    }
}

void ShotTargetMermaid::OnHitBullet(OnHitEffectInfo& info) {
    FitCommon(info, TransformOf(_fitTextPos), TransformOf(_fitParticlePos));
}

bool ShotTargetMermaid::Deletable(const engine::Camera* camera) const {
    return OffView(camera, transform().position());
}

// ---- flying hero ----

const HeroParamObj* ShotTargetFlyingMan::_Param = nullptr;

void HeroParamObj::Serialize(engine::Archive& ar) {
    ar("_moveSpdXOfs", _moveSpdXOfs);
    ar("_happyAmout", _happyAmout);
}

void ShotTargetFlyingMan::Serialize(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_beforeFitObj", _beforeFitObj);
    ar("_afterFitObj", _afterFitObj);
    ar("_activateArea", _activateArea);
    ar("_viewVolume", _aabb);
    ar("_fitEffectAttachTrg", _fitEffectAttachTrg);
    ar("_fitPostMoveSpdRateAnmTime", _fitPostMoveSpdRateAnmTime);
    ar("_fitPostMoveSpdRateAnmCurve", _fitPostMoveSpdRateAnmCurve);
}

void ShotTargetFlyingMan::OnCreate() {
    // Taken from the target's own object, not from serialized data as the mermaid's circle is.
    _worldCircle = engine::Ref<WorldCircle>(GetComponent<WorldCircle>());
    _soundEffectForOld.LoadSoundBank();
    KeepPlacement();
}

void ShotTargetFlyingMan::Start() {
    // Taken anew at every start: the resource cache owns the asset and may have
    // been emptied since the last stage.
    _Param = engine::Resources::Load<HeroParamObj>(HeroParamObj::ASSET_PATH);
    // One static pointer serves all flying men. Without the asset the flight goes on with a speed
    // offset of 0, and happyAmount returns 0.
    if (_Param == nullptr) NoteMissingParam(HeroParamObj::ASSET_PATH);
    Relocate();
}

int ShotTargetFlyingMan::happyAmount() const { return _Param != nullptr ? _Param->happyAmount() : 0; }

void ShotTargetFlyingMan::Relocate() {
    transform().SetLocalPosition(_localPos);
    _state = State::Wait;
    Show(_beforeFitObj, false);
    Show(_afterFitObj, false);
    _activateAreaAABB = WorldBoxOf(_activateArea);
    RefreshCircle();
    _beforeFit = true;
    _isTargetable = false;
    _isHitEnable = false;
    // Ends the speed curve of an earlier fit; left on, it would go on scaling the next flight.
    _enableMoveSpdAnm = false;
}

void ShotTargetFlyingMan::Update() {
    // Checked before Instance is used, since the player is looked up through the manager.
    if (!StageManager::IsAlive()) return;
    engine::GameObject* o = StageManager::Instance()->playerObject();
    const Player* p = o != nullptr ? o->GetComponent<Player>() : nullptr;
    if (_state == State::Wait) {
        if (PlayerBoxMeets(p, _activateAreaAABB)) {
            _state = State::Go;
            _isTargetable = true;
            _isHitEnable = true;
            Show(_beforeFitObj, true);
        }
        return;
    }
    float dt = world().clock().deltaTime();
    if (_enableMoveSpdAnm) {
        _elapsedFitTime += dt;
        const float span = _fitPostMoveSpdRateAnmTime;
        const float t = span > 0.0f ? std::min(_elapsedFitTime / span, 1.0f) : 1.0f;
        // The curve scales the time step, and so the run speed and the offset together: with dt
        // 0.02, run 4, offset 1 and a curve value of 0.5, the step is 0.05 instead of 0.1. Past
        // the span t stays at 1, so the curve's end value lasts.
        dt *= _fitPostMoveSpdRateAnmCurve.Evaluate(t);
    }
    // Without a player the target moves by the offset alone.
    const float run = p != nullptr ? p->landingMoveSpdX() : 0.0f;
    const float ofs = _Param != nullptr ? _Param->moveSpdXOfs() : 0.0f;
    engine::Vector3 pos = transform().position();
    pos.x += dt * (run + ofs);
    transform().SetPosition(pos);
    RefreshCircle();
}

void ShotTargetFlyingMan::OnHitBullet(OnHitEffectInfo& info) {
    // Cleared before the test, so a repeated hit hands back empty info and starts no second fit.
    info = OnHitEffectInfo{};
    if (!_beforeFit) return;
    Show(_beforeFitObj, false);
    Show(_afterFitObj, true);
    _isTargetable = false;
    if (engine::GameObject* after = _afterFitObj.Get()) info.fitEffectPos = after->transform().Find("FitParticlePos");
    info.fitTextPos = TransformOf(_fitEffectAttachTrg);
    _beforeFit = false;
    _elapsedFitTime = 0.0f;
    _enableMoveSpdAnm = true;
    _soundEffectForOld.PlayFitSuccessSE(transform());
}

// ---- hammock ----

void ShotTargetHammockParam::Serialize(engine::Archive& ar) {
    ar("_fallingTime", _fallingTime);
    ar("_score", _score);
}

void ShotTargetHammock::Serialize(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_worldCircle", _worldCircle);
    ar("_volumeAABB", _aabb);
    ar("_fallingArea", _fallingArea);
    ar("_beforeFitObj", _beforeFitObj);
    ar("_fallingDownObj", _fallingDownObj);
    ar("_droppedObj", _droppedObj);
    ar("_afterFitObj", _afterFitObj);
    ar("_fitTextPos", _fitTextPos);
    ar("_fitParticlePos", _fitParticlePos);
    ar("_fallingSE", _fallingSE);
    ar("_crashSE", _crashSE);
    ar("_param", _paramPath);
    ar("_fallingParabola", _fallingParabola);
}

void ShotTargetHammock::OnCreate() {
    if (_param == nullptr) _param = LoadParam<ShotTargetHammockParam>(_paramPath);
    // Update moves the falling model and shifts the circle's offset, so both starting values are
    // kept for Relocate.
    if (engine::GameObject* f = _fallingDownObj.Get()) _fallingLocalPos = f->transform().localPosition();
    if (const WorldCircle* c = _worldCircle.Get()) _circleOfs0 = c->centerOfs;
}

void ShotTargetHammock::Start() {
    StartCommon();
    Relocate();
    _soundEffectForOld.LoadSoundBank();
}

void ShotTargetHammock::ObjSetActive(State s, bool on) {
    switch (s) {
        case State::Before: Show(_beforeFitObj, on); break;
        case State::FallingDown: Show(_fallingDownObj, on); break;
        case State::Dropped: Show(_droppedObj, on); break;
        case State::After: Show(_afterFitObj, on); break;
    }
}

// Relies on _state naming the model that is shown, so that hiding the old one and showing the new
// one leaves a single model visible. Relocate cannot rely on that and sets all four itself.
void ShotTargetHammock::ChangeState(State s) {
    if (s == _state) return;
    ObjSetActive(_state, false);
    _state = s;
    ObjSetActive(s, true);
}

void ShotTargetHammock::Relocate() {
    _isTargetable = true;
    _isHitEnable = true;
    if (engine::GameObject* f = _fallingDownObj.Get()) f->transform().SetLocalPosition(_fallingLocalPos);
    _fallingAreaAABB = WorldBoxOf(_fallingArea);
    if (WorldCircle* c = _worldCircle.Get()) c->centerOfs = _circleOfs0;
    RefreshCircle();
    Show(_beforeFitObj, true);
    Show(_fallingDownObj, false);
    Show(_droppedObj, false);
    Show(_afterFitObj, false);
    _beforeFit = true;
    _state = State::Before;
    if (Parabola2D* path = _fallingParabola.Get()) path->CalcParabola();
}

void ShotTargetHammock::Update() {
    switch (_state) {
        case State::Before: {
            if (!PlayerBoxMeets(player(), _fallingAreaAABB)) break;
            engine::GameObject* f = _fallingDownObj.Get();
            engine::GameObject* b = _beforeFitObj.Get();
            // The falling model takes over the hanging model's place before it is shown, so the
            // swap causes no visible jump.
            if (f != nullptr && b != nullptr) f->transform().SetPosition(b->transform().position());
            ChangeState(State::FallingDown);
            _fallingTime = 0.0f;
            SoundPlayer::Play(_fallingSE);
            break;
        }
        case State::FallingDown: {
            _fallingTime += world().clock().deltaTime();
            engine::GameObject* f = _fallingDownObj.Get();
            const Parabola2D* path = _fallingParabola.Get();
            if (f == nullptr || path == nullptr || _param == nullptr) break;
            const float span = _param->_fallingTime;
            // The ratio is not capped: 1.5 s of a 2 s span gives 0.75, and 2.5 s gives 1.25. The
            // fall ends by height, not by time.
            const float ratio = span > 0.0f ? _fallingTime / span : 1.0f;
            f->transform().SetPosition(path->CalcPosFromXRatio(ratio));
            // Height is measured in the parent's frame. At 0 or above, the hit circle follows the
            // model, with its position converted to the circle's own frame because centerOfs is a
            // local offset; below 0 the hammock has crashed.
            if (f->transform().localPosition().y >= 0.0f) {
                if (WorldCircle* c = _worldCircle.Get()) {
                    c->centerOfs = c->transform().InverseTransformPoint(f->transform().position());
                }
                RefreshCircle();
            } else {
                ChangeState(State::Dropped);
                // A crash without a hit ends the chance to aim at it, and Update does nothing more
                // in this state.
                _isTargetable = false;
                SoundPlayer::Play(_crashSE);
            }
            break;
        }
        case State::Dropped:
        case State::After: break;
    }
}

void ShotTargetHammock::OnHitBullet(OnHitEffectInfo& info) {
    info = OnHitEffectInfo{};
    if (!_beforeFit) return;
    _isTargetable = false;
    _beforeFit = false;
    // Hides whichever model was showing, hanging or falling. Leaving FallingDown also stops the
    // fall, so no crash sound follows a fit in mid-air.
    ChangeState(State::After);
    info.fitTextPos = TransformOf(_fitTextPos);
    info.fitEffectPos = TransformOf(_fitParticlePos);
}
