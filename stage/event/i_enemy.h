// What the stage reads of a field enemy.
#pragma once

#include <string>

class IEnemy {
public:
    virtual ~IEnemy() = default;
    // The enemy's master-data id.
    virtual const std::string& enemyID() const = 0;
    // The enemy is down.
    virtual bool dead() const = 0;
};
