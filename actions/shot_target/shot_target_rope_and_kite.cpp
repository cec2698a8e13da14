/*
 * Moves two targets that fly off after a fit. The swinger runs through its states on an eased rope
 * angle; a fit only marks it, and the release waits for the Back swing, where the body leaves with
 * the velocity it had on the rope. The kite stands still until fitted and then drifts in a fixed
 * direction. OnCreate has to come first, because it loads the tuning and notes the placement that
 * the swinger's Relocate restores.
 */
#include "actions/shot_target/shot_target_rope_and_kite.h"

#include <cmath>

#include "foundation/nu/world_circle.h"
#include "engine/camera/camera.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "player/player.h"
#include "stage/manager/stage_manager.h"

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kHanging = 270.0f;  // the rope angle hanging straight down

bool StagePaused() { return StageManager::IsAlive() && StageManager::Instance()->pause(); }

}  // namespace

// ---- rope swinger ----

void ShotTargetTarzanParam::Serialize(engine::Archive& ar) {
    ar("_ropeRadius", _ropeRadius);
    ar("_moveSpeed", _moveSpeed);
    ar("_moveCenterX", _moveCenterX);
    ar("_swingRange", _swingRange);
    ar("_releaseAngle", _releaseAngle);
    ar("_jumpSpeedRatio", _jumpSpeedRatio);
}

bool ShotTargetTarzanParam::Validate(std::string& reason) const {
    for (float v : {_ropeRadius, _moveSpeed, _moveCenterX, _swingRange, _releaseAngle, _jumpSpeedRatio}) {
        if (!std::isfinite(v)) {
            reason = "every value must be a finite number";
            return false;
        }
    }
    // StartSwing and Relocate divide by this speed, so zero would break the swing's duration and a
    // negative value would make it negative. Writing the test as a negated `>` refuses NaN as
    // well.
    if (!(_moveSpeed > 0.0f)) {
        reason = "_moveSpeed must be > 0";
        return false;
    }
    return true;
}

void ShotTargetTarzan::Serialize(engine::Archive& ar) {
    SerializeCommon(ar);
    ar("_param", _paramPath);
    ar("_afterFitObj2", _afterFitObj2);
    ar("_beforeFitObjRope", _beforeFitObjRope);
    ar("_afterFitObjRope", _afterFitObjRope);
}

void ShotTargetTarzan::OnCreate() {
    TakeOwnParts();
    if (engine::Transform* b = transform().Find("Model/Body"))
        _bodyTransform = engine::Ref<engine::GameObject>(&b->gameObject());
    if (engine::Transform* r = transform().Find("Model/Rope"))
        _ropeTransform = engine::Ref<engine::GameObject>(&r->gameObject());
    // Tuning handed over through SetParam before this point wins over the path.
    if (_param == nullptr) _param = LoadParam<ShotTargetTarzanParam>(_paramPath);
    KeepPlacement(body());
    // Noted before any swing moves the rope, so that Relocate can put it back.
    if (engine::GameObject* r = _ropeTransform.Get()) _ropeLocalPos = r->transform().localPosition();
}

void ShotTargetTarzan::Start() {
    StartCommon();
    Relocate();
}

void ShotTargetTarzan::Relocate() {
    _isHitEnable = true;
    _isTargetable = true;
    // Even the before-fit looks are hidden here; Update shows them when the first swing starts.
    for (const auto* o : {&_beforeFitObj, &_afterFitObj, &_afterFitObj2, &_beforeFitObjRope, &_afterFitObjRope}) {
        Show(*o, false);
    }
    _beforeFit = true;
    _isJump = false;
    _speedRatio = 1.0f;
    _jumpVelocity = {};
    if (engine::Transform* b = body()) b->SetLocalPosition(_localPos);
    if (engine::GameObject* r = _ropeTransform.Get()) {
        r->transform().SetLocalPosition(_ropeLocalPos);
        // A rope radius of 4 gives a Y scale of 1, and a radius of 2 gives 0.5.
        if (_param != nullptr) r->transform().SetLocalScale({1.0f, _param->_ropeRadius * 0.25f, 1.0f});
    }
    // One and a half swing durations, the time until the middle of Back, multiplied by
    // DefaultSpdX(). A range of 60 at speed 30 makes 2 s a swing, so 3 s of travel. Without tuning
    // the distance is 0, and Update does nothing anyway.
    _moveStartDistance = _param != nullptr ? _param->_swingRange * 1.5f / _param->_moveSpeed * DefaultSpdX() : 0.0f;
    _state = State::Wait;
    RefreshCircle();
}

void ShotTargetTarzan::StartSwing(float from, float to) {
    // The duration comes from the full range whatever the arc: a range of 60 at speed 30 takes 2
    // s. The last swing covers only half the range in that time, so it runs at half the average
    // speed. `_param` must be set, which Update checks before calling.
    _angle.Start(from, to, _easeInOut, _param->_swingRange / _param->_moveSpeed);
}

void ShotTargetTarzan::Fly(float frameTime) {
    engine::Transform* b = body();
    if (b == nullptr) return;
    b->SetPosition(b->position() + _jumpVelocity * frameTime);
    const engine::Camera* cam = StageManager::IsAlive() ? StageManager::Instance()->gameCamera() : nullptr;
    if (cam == nullptr) return;
    const engine::Vector3 v = cam->WorldToViewportPoint(b->position());
    // The margin of 0.2 beyond the viewport lets the look leave the screen before it is hidden.
    // Only the look goes; the states run on to End.
    if (v.x > 1.2f || v.x < -0.2f || v.y > 1.2f || v.y < -0.2f) Show(_afterFitObj2, false);
}

void ShotTargetTarzan::CalcAndApply(float dt, float frameTime) {
    _angle.Update(dt);
    const float theta = _angle.value();
    const float r = _param->_ropeRadius;
    // The rope's pivot is `r` above `_startPos`, so 270 degrees lands exactly on `_startPos`. With
    // r = 2 and 300 degrees the point is 1.0 to the right and about 0.27 up.
    const engine::Vector3 p{_startPos.x + std::cos(theta * kDegToRad) * r,
                            _startPos.y + r + std::sin(theta * kDegToRad) * r, _startPos.z};
    const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, 0.0f, theta - kHanging);
    // After the release the body flies alone while the rope finishes its swings.
    if (_isJump) {
        Fly(frameTime);
    } else if (engine::Transform* b = body()) {
        b->SetPositionAndRotation(p, turn);
    }
    if (engine::GameObject* rope = _ropeTransform.Get()) rope->transform().SetPositionAndRotation(p, turn);
}

void ShotTargetTarzan::Update() {
    if (_param == nullptr || StagePaused()) return;
    if (FollowPlayerSpeed()) SetAnimatorSpeed(_speedRatio);
    const float frameTime = world().clock().deltaTime();
    // The scaled step drives the rope angle; the flight and the release velocity use the plain
    // frame time.
    const float dt = frameTime * _speedRatio;
    const float half = _param->_swingRange * 0.5f;
    switch (_state) {
        case State::Wait: {
            const Player* p = player();
            // Without a player the distance is measured from x = 0.
            const float px = p != nullptr ? p->transform().position().x : 0.0f;
            if (_moveStartDistance > transform().position().x - px) {
                Show(_beforeFitObj, true);
                Show(_beforeFitObjRope, true);
                // Read before the first swing step moves the body, as this becomes the lowest
                // point of the arc.
                _startPos = body() != nullptr ? body()->position() : transform().position();
                StartSwing(kHanging + half, kHanging - half);
                // A zero step puts the body at the starting angle at once, so the look just shown
                // isn't left hanging at rest until the next Update.
                CalcAndApply(0.0f, frameTime);
                _state = State::Go;
            }
            break;
        }
        case State::Go:
            CalcAndApply(dt, frameTime);
            if (!_angle.isBusy()) {
                // Shifts the arc sideways for the return swing; the shift lasts through Go2.
                _startPos.x += _param->_moveCenterX;
                StartSwing(kHanging - half, kHanging + half);
                _state = State::Back;
            }
            break;
        case State::Back: {
            // Taken before the step, so the difference afterwards is this frame's movement.
            const engine::Vector3 noted = body() != nullptr ? body()->position() : engine::Vector3{};
            CalcAndApply(dt, frameTime);
            // Back is the only state that releases: a fit during Wait or Go waits for it, and one
            // after Back never lets go of the rope. A fit past the release angle takes effect on
            // the next Back step. The frame time must be positive because the velocity divides by
            // it.
            if (!_beforeFit && _angle.value() >= _param->_releaseAngle && !_isJump && frameTime > 0.0f) {
                Show(_afterFitObj, false);
                Show(_afterFitObj2, true);
                Show(_beforeFitObjRope, false);
                Show(_afterFitObjRope, true);
                const engine::Vector3 now = body() != nullptr ? body()->position() : engine::Vector3{};
                // A move of 0.1 in 0.02 s with a ratio of 1.5 gives 7.5 units per second.
                _jumpVelocity = (now - noted) * (_param->_jumpSpeedRatio / frameTime);
                _isJump = true;
            }
            if (!_angle.isBusy()) {
                StartSwing(kHanging + half, kHanging);
                _state = State::Go2;
            }
            break;
        }
        case State::Go2:
            CalcAndApply(dt, frameTime);
            if (!_angle.isBusy()) _state = State::End;
            break;
        case State::End: break;
    }
    RefreshCircle();
    if (engine::Transform* b = body()) {
        // The circle follows the body, its offset not turned with the swing.
        const WorldCircle* c = _worldCircle.Get();
        _bulletCollisionCenter = b->position() + (c != nullptr ? c->centerOfs : engine::Vector3{});
    }
}

void ShotTargetTarzan::OnHitBullet(OnHitEffectInfo& info) {
    FitCommon(info, TransformOf(_fitTextPos), TransformOf(_fitParticlePos));
}

bool ShotTargetTarzan::Deletable(const engine::Camera*) const { return _state == State::End; }

// ---- kite ----

void ShotTargetKiteParam::Serialize(engine::Archive& ar) {
    ar("_flyingAngle", _flyingAngle);
    ar("_flyingSpeed", _flyingSpeed);
    ar("_score", _score);
}

void ShotTargetKite::Serialize(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_worldCircle", _worldCircle);
    ar("_volumeAABB", _aabb);
    ar("_beforeFitObj", _beforeFitObj);
    ar("_afterFitObj", _afterFitObj);
    ar("_fitTextPos", _fitTextPos);
    ar("_fitParticlePos", _fitParticlePos);
    ar("_param", _paramPath);
}

void ShotTargetKite::OnCreate() {
    if (_param == nullptr) _param = LoadParam<ShotTargetKiteParam>(_paramPath);
    if (_param != nullptr) {
        const float a = _param->_flyingAngle * kDegToRad;
        // The angle is measured upward from -X: 0 flies left, 90 straight up, and 30 at speed 4
        // gives about (-3.46, 2, 0). It is computed once, so later changes to the tuning don't
        // reach it.
        _flyingVec = engine::Vector3{-std::cos(a), std::sin(a), 0.0f} * _param->_flyingSpeed;
    }
    KeepPlacement();
}

void ShotTargetKite::Start() { Relocate(); }

void ShotTargetKite::Relocate() { ResetCommon(); }

void ShotTargetKite::Update() {
    if (_beforeFit) return;
    transform().SetLocalPosition(transform().localPosition() + _flyingVec * world().clock().deltaTime());
}

void ShotTargetKite::OnHitBullet(OnHitEffectInfo& info) {
    FitCommon(info, TransformOf(_fitTextPos), TransformOf(_fitParticlePos));
}
