/*
 * Hands each tuning field of the three parameter types to an archive under a string key equal to
 * the member's name. The archive is given those strings, not the members, so renaming a member
 * leaves its key unchanged unless the string is edited too.
 */
#include "enemies/ninja/ride_fit_ninja_params.h"

#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"

void RideFitNinjaZakoParam::Serialize(engine::Archive& ar) {
    ar("_viewRange", _viewRange);
    ar("_deadMoveDistance", _deadMoveDistance);
    ar("_deadJumpTop", _deadJumpTop);
    ar("_deadMoveTime", _deadMoveTime);
}

void RideFitNinjaBossParam::Serialize(engine::Archive& ar) {
    ar("_knockbackDistance", _knockbackDistance);
    ar("_knockbackSpeedCurve", _knockbackSpeedCurve);
    ar("_knockbackTime", _knockbackTime);
    ar("_deadMoveDistance", _deadMoveDistance);
    ar("_deadJumpTop", _deadJumpTop);
    ar("_deadMoveTime", _deadMoveTime);
}

void RideFitNinjaShurikenParam::Serialize(engine::Archive& ar) {
    ar("_moveSpeed", _moveSpeed);
    ar("_deadMoveDistance", _deadMoveDistance);
    ar("_deadJumpTop", _deadJumpTop);
    ar("_deadMoveTime", _deadMoveTime);
}
