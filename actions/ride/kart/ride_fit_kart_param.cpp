/*
 * Ties each tuning value of the kart to a string key through one archive function, filling the
 * plain and the charged set alike, so that the accessors in the header only have to pick between
 * them.
 */
#include "actions/ride/kart/ride_fit_kart_param.h"

#include "engine/core/serialization.h"

// The keys are separate strings that happen to be spelled like the members, so renaming a member
// does not change its key. A new field needs its own line here, or it stays at its default in the
// header.
void RideFitKartParam::Serialize(engine::Archive& ar) {
    ar("_score", _score);
    ar("_flashingEffectParam", _flashingEffectParam);
    ar("_normalMoveSpdInit", _normalMoveSpdInit);
    ar("_normalMoveSpdUp", _normalMoveSpdUp);
    ar("_normalMoveSpdMax", _normalMoveSpdMax);
    ar("_chargeMoveSpdUp", _chargeMoveSpdUp);
    ar("_chargeMoveSpdMax", _chargeMoveSpdMax);
    ar("_chargeTime", _chargeTime);
    ar("_initChargeDash", _initChargeDash);
    ar("_dashMoveSpdUp", _dashMoveSpdUp);
    ar("_dashMoveSpdMax", _dashMoveSpdMax);
    ar("_dashMoveTime", _dashMoveTime);
    ar("_dashMoveSpdDown", _dashMoveSpdDown);
    ar("_jumpAngleDeg", _jumpAngleDeg);
    ar("_jumpSpeed", _jumpSpeed);
    ar("_jumpGravity", _jumpGravity);
    ar("_jumpGravityApplyDistance", _jumpGravityApplyDistance);
    ar("_chargeDashMoveSpdUp", _chargeDashMoveSpdUp);
    ar("_chargeDashMoveSpdMax", _chargeDashMoveSpdMax);
    ar("_chargeDashMoveTime", _chargeDashMoveTime);
    ar("_chargeDashMoveSpdDown", _chargeDashMoveSpdDown);
    ar("_chargeJumpAngleDeg", _chargeJumpAngleDeg);
    ar("_chargeJumpSpeed", _chargeJumpSpeed);
    ar("_chargeJumpGravity", _chargeJumpGravity);
    ar("_chargeJumpGravityApplyDistance", _chargeJumpGravityApplyDistance);
}
