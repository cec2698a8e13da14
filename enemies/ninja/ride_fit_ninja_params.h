// Tuning assets of the ninja run's enemies: the foot soldier, the boss and the
// star. A fall-away arc runs over _deadMoveDistance in _deadMoveTime with its apex
// _deadJumpTop above the start.
#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/math/vector.h"

namespace engine {
class Archive;
}

class RideFitNinjaZakoParam {
public:
    void Serialize(engine::Archive& ar);

    float _viewRange = 0.0f;  // horizontal distance to the player at which the soldier throws
    engine::Vector3 _deadMoveDistance;
    float _deadJumpTop = 0.0f;
    float _deadMoveTime = 0.0f;
};

class RideFitNinjaBossParam {
public:
    void Serialize(engine::Archive& ar);

    float _knockbackDistance = 0.0f;  // x distance per hit
    engine::AnimationCurve _knockbackSpeedCurve;
    float _knockbackTime = 0.0f;
    engine::Vector3 _deadMoveDistance;
    float _deadJumpTop = 0.0f;
    float _deadMoveTime = 0.0f;
};

class RideFitNinjaShurikenParam {
public:
    void Serialize(engine::Archive& ar);

    float _moveSpeed = 0.0f;  // units per second leftwards
    engine::Vector3 _deadMoveDistance;
    float _deadJumpTop = 0.0f;
    float _deadMoveTime = 0.0f;
};
