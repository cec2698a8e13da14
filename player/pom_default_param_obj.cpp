/*
 * Binds the player's tuning values to asset keys, checks the two that other code relies on, and
 * turns a speed rate into a menu number. The key is what ties a field to the stored asset, so a
 * key can't change unless the asset changes with it.
 */
#include "player/pom_default_param_obj.h"

#include "foundation/nu/nu_math.h"

void PomDefaultParamObj::Serialize(engine::Archive& ar) {
    ar("_moveParam", _moveParam);
    ar("_jumpNum", _jumpNum);
    ar("_accelParam", _accelParam);
    ar("_kenobashiSpeed", _kenobashiSpeed);
    ar("_hookShotMoveSpeed", _hookShotMoveSpeed);
    ar("_swingJumpRotAngleSpeedDeg", _swingJumpRotAngleSpeedDeg);
    ar("_swingJumpLaunchAngleDeg", _swingJumpLaunchAngleDeg);
    ar("_swingJumpRollMinDist", _swingJumpRollMinDist);
    ar("_kedamaShotOffset", _kedamaShotOffset);
    ar("_fitComboParam", _fitComboParam);
    ar("_blinkIntervalSec", _blinkIntervalSec);
    ar("_blinkNum", _blinkNum);
    ar("_enemyFuttobashiMove", _enemyFuttobashiMove);
    ar("_enemyFuttobashiPower", _enemyFuttobashiPower);
    ar("_enemyFuttobashiDuration", _enemyFuttobashiDuration);
    ar("_enemyDownTime", _enemyDownTime);
    ar("_fireDownTime", _fireDownTime);
    ar("_narakuDownTime", _narakuDownTime);
    ar("_narakuY", _narakuY);
    ar("_bossFitStateParam", _bossFitStateParam);
    ar("_mizutamariParam", _mizutamariParam);
    ar("_takibiParam", _takibiParam);
    ar("_dashGateParam", _dashGateParam);
    ar("_fitFailureParam", _fitFailureParam);
    ar("_ikeMoveStopTime", _ikeMoveStopTime);
    ar("_ikeMoveSpdRatioMin", _ikeMoveSpdRatioMin);
    ar("_ikeSpdRatio", _ikeSpdRatio);
    ar("_zutsukiParam", _zutsukiParam);
    ar("_gomoBarrierRate", _gomoBarrierRate);
    ar("_controllerParam", _controllerParam);
}

// Stops at the first failing rule, so `reason` names one problem at a time and is left untouched
// on success.
bool PomDefaultParamObj::Validate(std::string& reason) const {
    // The negated comparison also rejects NaN, which a `<= 0` test would let through.
    if (!(_moveParam.defaultSpdX > 0.0f)) {
        reason = "_moveParam.defaultSpdX must be positive";
        return false;
    }
    if (_jumpNum < 1) {
        reason = "_jumpNum must be at least 1";
        return false;
    }
    return true;
}

int PomDefaultParamObj::SpeedDisplay(float defaultSpdX, float rate) {
    // A base speed of 8 at rate 1.25 shows as 8 x 1.25 x 10 = 100.
    return Nu::Math::RoundToInt(defaultSpdX * rate * 10.0f);
}
