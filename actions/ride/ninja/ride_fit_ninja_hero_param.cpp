/*
 * Binds each tuning value to the archive under its own member name, which saved assets must match.
 */
#include "actions/ride/ninja/ride_fit_ninja_hero_param.h"

#include "engine/core/serialization.h"

void RideFitNinjaHeroParam::Serialize(engine::Archive& ar) {
    ar("_score", _score);
    ar("_moveSpeed", _moveSpeed);
    ar("_jumpSpeed", _jumpSpeed);
    ar("_victoryPoseTime", _victoryPoseTime);
    ar("_playerDownParam", _playerDownParam);
}
