/*
 * Turns distance run into a speed ratio: Update derives the gain from the distance since the last
 * damage, and spdRatio adds it to the base speed before dividing by the default.
 */
#include "stage/field/normal_stage_player_move_spd_ratio.h"

#include <algorithm>

#include "engine/core/serialization.h"

void NormalStagePlayerMoveSpdRatio::Param::Serialize(engine::Archive& ar) {
    ar("_addSpdXLimit", _addSpdXLimit);
    ar("_addSpdXPer1Meter", _addSpdXPer1Meter);
}

NormalStagePlayerMoveSpdRatio::NormalStagePlayerMoveSpdRatio(float defaultSpd, float baseSpd, Param param)
    : _defaultSpd(defaultSpd), _baseSpd(baseSpd), _param(param) {}

float NormalStagePlayerMoveSpdRatio::spdRatio() const {
    if (_defaultSpd == 0.0f) return 1.0f;
    return (_baseSpd + _accSpd) / _defaultSpd;
}

void NormalStagePlayerMoveSpdRatio::Update(float curPosX) {
    // Worked out afresh from the position, not added up per call: with 0.01 per unit and a limit
    // of 2, 150 units give 1.5 and 300 give 2.
    _accSpd = std::min(std::max(curPosX - _accMoveStartX, 0.0f) * _param.addSpdXPer1Meter(), _param.addSpdXLimit());
}

void NormalStagePlayerMoveSpdRatio::OnDamage(float curPosX) {
    _accSpd = 0.0f;
    _accMoveStartX = curPosX;
}

void StageRunAccelParam::Serialize(engine::Archive& ar) { ar("_accelParam", _accelParam); }
