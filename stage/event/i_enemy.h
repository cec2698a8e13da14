// What the stage reads of a field enemy.
#pragma once

#include <string>

#include "engine/math/vector.h"

class IEnemy {
public:
    virtual ~IEnemy() = default;
    // The enemy's master-data id.
    virtual const std::string& enemyID() const = 0;
    // The enemy is down.
    virtual bool dead() const = 0;
    // Where a stomp on the enemy shows its effect.
    virtual engine::Vector3 stompEffectPos() const = 0;
};
