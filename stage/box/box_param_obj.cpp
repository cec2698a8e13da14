/*
 * Binds each tuning value to a key that is its member name with the underscore, so renaming a key
 * cuts it off from data stored under the old one. The values and their defaults live in the class
 * itself.
 */
#include "stage/box/box_param_obj.h"

#include "engine/core/serialization.h"

void BoxParamObj::Serialize(engine::Archive& ar) {
    ar("_jumpMove", _jumpMove);
    ar("_jumpPower", _jumpPower);
    ar("_jumpDuration", _jumpDuration);
    ar("_jumpBoundNum", _jumpBoundNum);
    ar("_jumpCoinNum", _jumpCoinNum);
    ar("_coinJumpDistMin", _coinJumpDistMin);
    ar("_coinJumpDistMax", _coinJumpDistMax);
    ar("_coinJumpPowerMin", _coinJumpPowerMin);
    ar("_coinJumpPowerMax", _coinJumpPowerMax);
    ar("_coinJumpDurationMin", _coinJumpDurationMin);
    ar("_coinJumpDurationMax", _coinJumpDurationMax);
    ar("_coinJumpEndOfsY", _coinJumpEndOfsY);
    ar("_coinJumpRotYSpdMin", _coinJumpRotYSpdMin);
    ar("_coinJumpRotYSpdMax", _coinJumpRotYSpdMax);
    ar("_coinAmount", _coinAmount);
}
