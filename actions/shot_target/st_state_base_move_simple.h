// ST_StateBase_MoveSimple: a state that moves its target in a straight line at
// `_moveAngle` degrees, at `_moveSpeed` plus `_accelerate` per second of the state.
#pragma once

#include "actions/shot_target/st_state_base.h"

class ST_StateBase_MoveSimple : public ST_StateBase {
public:
    void OnCreate() override;
    // The state's clock runs every frame, active or not.
    void Update() override;
    void Relocate() override;
    // Needs a positive set speed (not the accelerated one).
    bool Move() override;

    float moveSpeed() const { return _moveSpeed + _accelerate * _moveTime; }
    engine::Vector3 moveVector3() const;
    engine::Vector2 moveVector2() const;
    float moveTime() const { return _moveTime; }
    float moveAngle() const { return _moveAngle; }
    void SetMoveSpeed(float speed) { _moveSpeed = speed; }
    void SetMoveAngle(float angle);

    void Serialize(engine::Archive& ar);

protected:
    void SerializeMoveSimple(engine::Archive& ar);

    float _moveAngle = 0.0f;
    float _moveSpeed = 1.0f;
    float _accelerate = 0.0f;
    engine::Vector3 _moveVector{1.0f, 0.0f, 0.0f};
    float _moveTime = 0.0f;
};
