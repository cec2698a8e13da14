/*
 * Steps the target along a direction vector built from the angle at creation and reverses it when
 * X passes a bound. Update advances the clock that moveSpeed() reads, Move steps and turns, and
 * the mirroring that TurnAt gives the direction object reaches this object in a later Update.
 */
#include "actions/shot_target/st_state_base_move_lap.h"

#include <cmath>

#include "engine/core/serialization.h"
#include "engine/math/mathf.h"

namespace {
constexpr float kDegToRad = 0.017453292f;

void SetScaleX(engine::GameObject* o, float x) {
    if (o == nullptr) return;
    engine::Vector3 s = o->transform().localScale();
    s.x = x;
    o->transform().SetLocalScale(s);
}
}  // namespace

void ST_StateBase_MoveLap::Serialize(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_moveAngle", _moveAngle);
    ar("_moveSpeed", _moveSpeed);
    ar("_accelerate", _accelerate);
    ar("_moveRight", _moveRight);
    ar("_firstPosition", _firstPosition);
    ar("_turnPosition", _turnPosition);
    ar("_directionObj", _directionObj);
}

void ST_StateBase_MoveLap::ReadBounds() {
    // A reference that does not resolve leaves its bound at the last value read, 0 at first.
    if (const engine::GameObject* o = _firstPosition.Get()) _firstPosX = o->transform().position().x;
    if (const engine::GameObject* o = _turnPosition.Get()) _turnPosX = o->transform().position().x;
}

void ST_StateBase_MoveLap::OnCreate() {
    ST_StateBase::OnCreate();
    _moveVector = {std::cos(_moveAngle * kDegToRad), std::sin(_moveAngle * kDegToRad), 0.0f};
    // Only X is mirrored, so 60 degrees gives about (0.5, 0.87) rightwards and (-0.5, 0.87)
    // leftwards.
    if (!_moveRight) _moveVector.x = -_moveVector.x;
    ReadBounds();
    SetScaleX(_directionObj.Get(), 1.0f);
}

void ST_StateBase_MoveLap::Relocate() {
    ST_StateBase::Relocate();
    _moveTime = 0.0f;
    ReadBounds();
}

void ST_StateBase_MoveLap::Update() {
    _moveTime += frameTime();
    if (const engine::GameObject* d = _directionObj.Get()) SetScaleX(&gameObject(), d->transform().localScale().x);
}

engine::Vector3 ST_StateBase_MoveLap::moveVector3() const {
    return _moveVector * (moveSpeed() * frameTime() * speedInfluence());
}

engine::Vector2 ST_StateBase_MoveLap::moveVector2() const {
    const engine::Vector3 v = moveVector3();
    return {v.x, v.y};
}

void ST_StateBase_MoveLap::TurnAt(float bound) {
    engine::Vector3 p = transform().position();
    p.x = bound;
    transform().SetPosition(p);
    // Y reverses along with X, so a slanted lap goes back down the line it came up.
    _moveVector = _moveVector * -1.0f;
    // The scale is relative to the starting direction: 1 while moving the way the lap began, -1 on
    // the way back. A leftward start moving left gives -1 * -1 = 1.
    SetScaleX(_directionObj.Get(), (_moveVector.x >= 0.0f ? 1.0f : -1.0f) * (_moveRight ? 1.0f : -1.0f));
}

bool ST_StateBase_MoveLap::Move() {
    if (!_isActive || !_isMove || _moveSpeed < engine::Mathf::Epsilon) return false;
    transform().SetPosition(transform().position() + moveVector3());
    const float x = transform().position().x;
    if (x > _turnPosX) {
        TurnAt(_turnPosX);
    } else if (x < _firstPosX) {
        TurnAt(_firstPosX);
    }
    return true;
}
