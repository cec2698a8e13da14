// The urchins' accent interval (one asset for the standing, one for the moving kind).
#pragma once

#include "engine/core/serialization.h"

class EnemyUniGrpParam {
public:
    void Serialize(engine::Archive& ar) {
        ar("_idleAccentIntervalTimeMin", _idleAccentIntervalTimeMin);
        ar("_idleAccentIntervalTimeMax", _idleAccentIntervalTimeMax);
    }
    float _idleAccentIntervalTimeMin = 2.0f;
    float _idleAccentIntervalTimeMax = 4.0f;
};
using EnemyNoMoveUniGrpParam = EnemyUniGrpParam;
using EnemyMoveUniGrpParam = EnemyUniGrpParam;
