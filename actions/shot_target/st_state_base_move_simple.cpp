/*
 * Keeps a direction and a clock, and multiplies them into a step per frame. Update advances the
 * clock, moveSpeed() turns it into the accelerated speed, and Move adds the resulting vector to
 * the position. Relocate zeroes the clock, so acceleration starts over.
 */
#include "actions/shot_target/st_state_base_move_simple.h"

#include <cmath>

#include "engine/core/serialization.h"
#include "engine/math/mathf.h"

namespace {
constexpr float kDegToRad = 0.017453292f;
}

void ST_StateBase_MoveSimple::Serialize(engine::Archive& ar) { SerializeMoveSimple(ar); }

void ST_StateBase_MoveSimple::SerializeMoveSimple(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_moveAngle", _moveAngle);
    ar("_moveSpeed", _moveSpeed);
    ar("_accelerate", _accelerate);
}

void ST_StateBase_MoveSimple::OnCreate() {
    ST_StateBase::OnCreate();
    SetMoveAngle(_moveAngle);
}

void ST_StateBase_MoveSimple::SetMoveAngle(float angle) {
    _moveAngle = angle;
    // Steps use only this vector, so the angle has to be changed here for the two to agree; 90
    // degrees gives about (0, 1).
    _moveVector = {std::cos(angle * kDegToRad), std::sin(angle * kDegToRad), 0.0f};
}

void ST_StateBase_MoveSimple::Update() { _moveTime += frameTime(); }

void ST_StateBase_MoveSimple::Relocate() {
    ST_StateBase::Relocate();
    _moveTime = 0.0f;
}

engine::Vector3 ST_StateBase_MoveSimple::moveVector3() const {
    // Speed 1 with acceleration 0.5 after 2 seconds is 2 units per second, so a 0.02 second frame
    // at influence 1 moves 0.04.
    return _moveVector * (moveSpeed() * frameTime() * speedInfluence());
}

engine::Vector2 ST_StateBase_MoveSimple::moveVector2() const {
    const engine::Vector3 v = moveVector3();
    return {v.x, v.y};
}

bool ST_StateBase_MoveSimple::Move() {
    if (!_isActive || !_isMove || _moveSpeed < engine::Mathf::Epsilon) return false;
    transform().SetPosition(transform().position() + moveVector3());
    return true;
}
