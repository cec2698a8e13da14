// StateMoveLapParam: speed and turn offsets shared by lap-by-parameter states
// (a data asset under Game/Param/ShotTarget/).
#pragma once

#include "engine/core/serialization.h"

class StateMoveLapParam {
public:
    float moveSpeed() const { return _moveSpeed; }
    float firstPosX() const { return _firstPosX; }
    float turnPosX() const { return _turnPosX; }
    void Serialize(engine::Archive& ar) {
        ar("_moveSpeed", _moveSpeed);
        ar("_firstPosX", _firstPosX);
        ar("_turnPosX", _turnPosX);
    }

    float _moveSpeed = 5.0f;
    float _firstPosX = -5.0f;
    float _turnPosX = 5.0f;
};
