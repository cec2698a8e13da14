/*
 * Carries the Jump tuning between its asset and memory and refuses values the game can't be played
 * with. Serialize hands each field to the archive under its own name, and the placement rows have
 * a Serialize of their own for their three fields. Validate reads what is then in the fields, so
 * it belongs after a load.
 */
#include "minigames/jump/mini_game_jump_param.h"

#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"

void MiniGameJumpParam::FitTargetPlacement::Serialize(engine::Archive& ar) {
    ar("_frontOfsX", _frontOfsX);
    ar("_intervalX", _intervalX);
    ar("_targetType", _targetType);
}

void MiniGameJumpParam::Serialize(engine::Archive& ar) {
    ar("_dashSpd", _dashSpd);
    ar("_bounciness", _bounciness);
    ar("_angularDragAfterJump", _angularDragAfterJump);
    ar("_linearDragAfterJump", _linearDragAfterJump);
    ar("_stopVelocityThreshold", _stopVelocityThreshold);
    ar("_stopPositionYThreshold", _stopPositionYThreshold);
    ar("_stopTimePostLanding", _stopTimePostLanding);
    ar("_moveSpeedMax", _moveSpeedMax);
    ar("_moveSpeedInitial", _moveSpeedInitial);
    ar("_rotForceT", _rotForceT);
    ar("_moveThreshold", _moveThreshold);
    ar("_rotForceTCurve", _rotForceTCurve);
    ar("_camDollyAnmTime", _camDollyAnmTime);
    ar("_camAnmTimeFit", _camAnmTimeFit);
    ar("_camPosZJumping", _camPosZJumping);
    ar("_camPosPomOfsYJumping", _camPosPomOfsYJumping);
    ar("_camPosFitTargetYJumping", _camPosFitTargetYJumping);
    ar("_camPosYMinJumping", _camPosYMinJumping);
    ar("_camPosYLanding", _camPosYLanding);
    ar("_camPosZLanding", _camPosZLanding);
    ar("_camAnmCurve", _camAnmCurve);
    ar("_scoreAllFitBonus", _scoreAllFitBonus);
    ar("_kaneeMult", _kaneeMult);
    ar("_pomLvCoef", _pomLvCoef);
    ar("_tryMax", _tryMax);
    ar("_runSeIntervalCurve", _runSeIntervalCurve);
    ar("_fitTargetPlacement", _fitTargetPlacement);
    ar("_overFitZoneBPositionX", _overFitZoneBPositionX);
}

// The checks run in order and stop at the first failure, so `reason` names one problem at a time.
// On success `reason` keeps whatever it held.
bool MiniGameJumpParam::Validate(std::string& reason) const {
    if (_tryMax < 1) {
        reason = "_tryMax must be at least 1";
        return false;
    }
    // A default-constructed param gets past the check above, since _tryMax starts at 1, and is
    // refused here because its list is empty.
    if (_fitTargetPlacement.empty()) {
        reason = "_fitTargetPlacement needs at least one row";
        return false;
    }
    // Zero is refused for the top speed only; a start speed or a threshold of 0 passes.
    if (_moveSpeedMax <= 0.0f || _moveSpeedInitial < 0.0f || _moveThreshold < 0.0f) {
        reason = "_moveSpeedMax must be positive, _moveSpeedInitial and _moveThreshold not negative";
        return false;
    }
    return true;
}
