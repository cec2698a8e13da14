/*
 * Reuses the parent's line and clock but chooses at each step what to push: the physics body under
 * field influence, or the transform. The transform is also the fallback when the object has no
 * Rigidbody2D.
 */
#include "actions/shot_target/st_state_base_move_rigid_body.h"

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody_2d.h"

void ST_StateBase_MoveRigidBody::Serialize(engine::Archive& ar) { SerializeMoveRigidBody(ar); }

void ST_StateBase_MoveRigidBody::SerializeMoveRigidBody(engine::Archive& ar) {
    SerializeMoveSimple(ar);
    ar("_isFieldInfluence", _isFieldInfluence);
}

engine::Rigidbody2D* ST_StateBase_MoveRigidBody::rigidBody2D() const { return _rigidBody2D.Get(); }

void ST_StateBase_MoveRigidBody::OnCreate() {
    ST_StateBase_MoveSimple::OnCreate();
    engine::Rigidbody2D* body = gameObject().GetComponent<engine::Rigidbody2D>();
    _rigidBody2D = engine::Ref<engine::Rigidbody2D>(body);
    if (body == nullptr) {
        engine::Log::Dev("ST_StateBase_MoveRigidBody '" + gameObject().name() + "': no Rigidbody2D");
        return;
    }
    // A kinematic body ignores gravity and forces, so the transform steps in Move alone set the
    // path.
    if (!_isFieldInfluence) body->SetBodyType(engine::BodyType2D::Kinematic);
}

bool ST_StateBase_MoveRigidBody::Move() {
    if (!_isActive || !_isMove || moveSpeed() < engine::Mathf::Epsilon) return false;
    engine::Rigidbody2D* body = _rigidBody2D.Get();
    if (_isFieldInfluence && body != nullptr) {
        // Adding the step to the body's current position keeps whatever falling and collisions
        // have done to it since the last one.
        body->SetPosition(body->position() + moveVector2());
    } else {
        transform().SetPosition(transform().position() + moveVector3());
    }
    return true;
}
