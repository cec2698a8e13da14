// RideFitNinjaHeroParam: the ninja hero's tuning asset.
#pragma once

#include "player/player_state_params.h"

namespace engine {
class Archive;
}

class RideFitNinjaHeroParam {
public:
    void Serialize(engine::Archive& ar);

    int _score = 0;
    float _moveSpeed = 0.0f;                     // run speed at the player's default speed, units per second
    float _jumpSpeed = 0.0f;                     // horizontal speed of a leap at the player's default speed
    float _victoryPoseTime = 0.0f;               // seconds of the victory pose before Pom jumps off
    DownEnemyAttackStateParam _playerDownParam;  // the rider's bounce when the ride ends in a down
};
