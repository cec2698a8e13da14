// Marks a collider-carrying component as the player's and tells the contact test
// its kind. The Player implements it for its body (Player, not an attack range,
// Accel); PlayerCollision carries it on the player's other colliders.
//
// Player::IsPlayerBodyCollision and Player::CompareBodyCollision forward to the
// two free functions below (the latter with the player's own body collider).
#pragma once

#include "common/pom_attack_type.h"

namespace engine {
class Collider2D;
}

enum class PlayerCollisionType : int { Player = 0, RideFitAttack = 1, Discharge = 2 };

class IPlayerCollision {
public:
    virtual ~IPlayerCollision() = default;
    virtual PlayerCollisionType collisionType() const = 0;
    // An attack range rather than the body.
    virtual bool isAttackRange() const = 0;
    // The attack kind of a ride-fit attack in the damage rule.
    virtual PomAttackType rideAtkType() const = 0;
};

// The collider's object carries an IPlayerCollision that is not an attack range.
bool IsPlayerBodyCollision(const engine::Collider2D* collider);
// The collider is the player's body collider.
bool CompareBodyCollision(const engine::Collider2D* bodyCollision, const engine::Collider2D* collider);
