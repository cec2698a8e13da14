// ST_StateBase_MoveRigidBody: the straight line on a 2D physics body. With
// `_isFieldInfluence` the body keeps falling and colliding with the field while it
// is pushed along; without, it is kinematic and the object is moved.
#pragma once

#include "actions/shot_target/st_state_base_move_simple.h"

namespace engine {
class Rigidbody2D;
}

class ST_StateBase_MoveRigidBody : public ST_StateBase_MoveSimple {
public:
    void OnCreate() override;
    // Needs a positive accelerated speed.
    bool Move() override;

    bool isFieldInfluence() const { return _isFieldInfluence; }
    engine::Rigidbody2D* rigidBody2D() const;

    void Serialize(engine::Archive& ar);

protected:
    void SerializeMoveRigidBody(engine::Archive& ar);

    bool _isFieldInfluence = true;
    engine::Ref<engine::Rigidbody2D> _rigidBody2D;
};
