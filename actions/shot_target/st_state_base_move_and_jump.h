// ST_StateBase_MoveAndJump: the physics-body line that jumps (an upward impulse
// and `_onJump`) every `_jumpInterval` seconds counted from the last jump.
#pragma once

#include "actions/shot_target/st_state_base_move_rigid_body.h"
#include "engine/core/scene_event.h"

class ST_StateBase_MoveAndJump : public ST_StateBase_MoveRigidBody {
public:
    void Relocate() override;
    bool Move() override;

    engine::SceneEvent& onJump() { return _onJump; }
    float lastJumpTime() const { return _lastJumpTime; }

    void Serialize(engine::Archive& ar);

protected:
    void SerializeMoveAndJump(engine::Archive& ar);

    float _jumpPower = 2.0f;
    float _jumpInterval = 2.0f;
    engine::SceneEvent _onJump;
    float _lastJumpTime = 0.0f;
};
