/*
 * Ties the cannon's tuning values to their archive keys and turns away a set the barrel could not
 * aim with. Each shooting angle carries its own speed and gravity through the nested Serialize,
 * while the swing, snap, roll and finishing jump values are shared by every shot. Validate looks
 * at nothing but the length of the angle list.
 */
#include "actions/ride/cannon/ride_fit_cannon_param.h"

#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"

void RideFitCannonParam::ShootInfo::Serialize(engine::Archive& ar) {
    ar("angleDeg", angleDeg);
    ar("moveSpeed", moveSpeed);
    ar("gravity", gravity);
    ar("gravityApplyDistance", gravityApplyDistance);
}

void RideFitCannonParam::Serialize(engine::Archive& ar) {
    ar("_score", _score);
    ar("_cameraParam", _cameraParam);
    ar("_shootInfos", _shootInfos);
    ar("_barrelRotateTime_FirstTime", _barrelRotateTime_FirstTime);
    ar("_barrelRotateSpeedCurve_FirstTime", _barrelRotateSpeedCurve_FirstTime);
    ar("_barrelPauseTime_FirstTime", _barrelPauseTime_FirstTime);
    ar("_barrelRotateTime", _barrelRotateTime);
    ar("_barrelRotateSpeedCurve", _barrelRotateSpeedCurve);
    ar("_barrelPauseTime", _barrelPauseTime);
    ar("_barrelSnapAngleRangeDeg", _barrelSnapAngleRangeDeg);
    ar("_barrelSnapSpeedCurve", _barrelSnapSpeedCurve);
    ar("_barrelSnapTime", _barrelSnapTime);
    ar("_defaultCameraParam", _defaultCameraParam);
    ar("_pirateRollingMoveDistance", _pirateRollingMoveDistance);
    ar("_pirateRollingMoveTime", _pirateRollingMoveTime);
    ar("_pirateRollingMoveSpeedCurve", _pirateRollingMoveSpeedCurve);
    ar("_finishJumpStartOffset", _finishJumpStartOffset);
    ar("_finishJumpSpeed", _finishJumpSpeed);
    ar("_finishJumpGravityScale", _finishJumpGravityScale);
    ar("_finishJumpFallSpeedLimit", _finishJumpFallSpeedLimit);
    ar("_finishJumpMoveSpeed", _finishJumpMoveSpeed);
}

bool RideFitCannonParam::Validate(std::string& reason) const {
    // One entry is enough to pass: the barrel then swings onto the same angle again and again. The
    // reason is written just on refusal, so after true it holds whatever the caller put there.
    if (_shootInfos.empty()) {
        reason = "_shootInfos holds no shooting angle";
        return false;
    }
    return true;
}
