// ST_StateBase_MoveLap: a state that runs its target back and forth between the
// world X of two transforms (`_firstPosition` the left bound, `_turnPosition` the
// right), mirroring `_directionObj` at each turn. A relocation keeps the direction.
#pragma once

#include "actions/shot_target/st_state_base.h"

class ST_StateBase_MoveLap : public ST_StateBase {
public:
    void OnCreate() override;
    // Counts the state's time and copies the direction object's X scale.
    void Update() override;
    void Relocate() override;
    bool Move() override;

    float moveSpeed() const { return _moveSpeed + _accelerate * _moveTime; }
    engine::Vector3 moveVector3() const;
    engine::Vector2 moveVector2() const;
    float moveTime() const { return _moveTime; }
    float moveAngle() const { return _moveAngle; }
    bool isMovingRight() const { return _moveVector.x >= 0.0f; }

    void Serialize(engine::Archive& ar);

private:
    void ReadBounds();
    void TurnAt(float bound);

    float _moveAngle = 0.0f;
    float _moveSpeed = 1.0f;
    float _accelerate = 0.0f;
    bool _moveRight = true;
    engine::Ref<engine::GameObject> _firstPosition;
    engine::Ref<engine::GameObject> _turnPosition;
    engine::Ref<engine::GameObject> _directionObj;
    engine::Vector3 _moveVector{1.0f, 0.0f, 0.0f};
    float _moveTime = 0.0f;
    float _firstPosX = 0.0f;
    float _turnPosX = 0.0f;
};
