// Scene component on the player's colliders other than the body: the discharge of
// the Biribiri form, a ride's attack. Its fields are stage data.
#pragma once

#include "engine/core/object.h"
#include "common/i_player_collision.h"

namespace engine {
class Archive;
class ComponentRegistry;
}  // namespace engine

class PlayerCollision : public engine::Component, public IPlayerCollision {
public:
    PlayerCollisionType collisionType() const override { return _collisionType; }
    bool isAttackRange() const override { return _isAttackRange; }
    PomAttackType rideAtkType() const override { return _rideFitAttackType; }
    void SetRideAtkType(PomAttackType type) { _rideFitAttackType = type; }
    void SetCollisionType(PlayerCollisionType type) { _collisionType = type; }
    void SetIsAttackRange(bool attackRange) { _isAttackRange = attackRange; }

    void Serialize(engine::Archive& ar);

private:
    PlayerCollisionType _collisionType = PlayerCollisionType::Player;
    bool _isAttackRange = false;
    PomAttackType _rideFitAttackType = PomAttackType::Tackle;
};

// Registers PlayerCollision.
void RegisterPlayerCollisionComponents(engine::ComponentRegistry& registry);
