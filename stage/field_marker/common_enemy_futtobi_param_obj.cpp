/*
 * Reads the coin-jump tuning by key and checks it: Validate stops at the first broken rule, writes
 * it to reason and returns false, and leaves reason untouched on success.
 */
#include "stage/field_marker/common_enemy_futtobi_param_obj.h"

void CommonEnemyFuttobiParamObj::Serialize(engine::Archive& ar) {
    ar("_coinJumpDistMin", _coinJumpDistMin);
    ar("_coinJumpDistMax", _coinJumpDistMax);
    ar("_coinJumpPowerMin", _coinJumpPowerMin);
    ar("_coinJumpPowerMax", _coinJumpPowerMax);
    ar("_coinJumpDurationMin", _coinJumpDurationMin);
    ar("_coinJumpDurationMax", _coinJumpDurationMax);
    ar("_coinJumpEndOfsY", _coinJumpEndOfsY);
    ar("_coinJumpRotYSpdMin", _coinJumpRotYSpdMin);
    ar("_coinJumpRotYSpdMax", _coinJumpRotYSpdMax);
    ar("_boundRatio", _boundRatio);
}

bool CommonEnemyFuttobiParamObj::Validate(std::string& reason) const {
    // Equal bounds pass, so a range may be pinned to one value, such as 3.0 to 3.0.
    if (_coinJumpDistMin > _coinJumpDistMax || _coinJumpPowerMin > _coinJumpPowerMax ||
        _coinJumpDurationMin > _coinJumpDurationMax || _coinJumpRotYSpdMin > _coinJumpRotYSpdMax) {
        reason = "a minimum is above its maximum";
        return false;
    }
    // Testing the minimum is enough, because the check above has already refused a maximum below
    // it.
    if (_coinJumpDurationMin <= 0.0f) {
        reason = "_coinJumpDurationMin must be positive";
        return false;
    }
    if (_boundRatio < 0.0f) {
        reason = "_boundRatio must not be negative";
        return false;
    }
    return true;
}
