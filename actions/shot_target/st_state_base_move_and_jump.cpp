/*
 * Moves the body through the parent's Move first and looks at the jump clock only if that
 * succeeded, so a stopped state does not jump.
 */
#include "actions/shot_target/st_state_base_move_and_jump.h"

#include "engine/core/serialization.h"
#include "engine/physics/rigidbody_2d.h"

void ST_StateBase_MoveAndJump::Serialize(engine::Archive& ar) { SerializeMoveAndJump(ar); }

void ST_StateBase_MoveAndJump::SerializeMoveAndJump(engine::Archive& ar) {
    SerializeMoveRigidBody(ar);
    ar("_jumpPower", _jumpPower);
    ar("_jumpInterval", _jumpInterval);
    ar("_onJump", _onJump);
}

void ST_StateBase_MoveAndJump::Relocate() {
    ST_StateBase::Relocate();
    // Both values restart together: with an interval of 2 and a last jump left at 6, the next
    // would come after 8 seconds.
    _moveTime = 0.0f;
    _lastJumpTime = 0.0f;
}

bool ST_StateBase_MoveAndJump::Move() {
    if (!ST_StateBase_MoveRigidBody::Move()) return false;
    if (_moveTime - _lastJumpTime > _jumpInterval) {
        if (engine::Rigidbody2D* body = _rigidBody2D.Get()) {
            body->AddForce({0.0f, _jumpPower}, engine::ForceMode2D::Impulse);
        }
        _onJump.Invoke();
        _lastJumpTime = _moveTime;
    }
    return true;
}
