/*
 * Passes the three collision fields through one archive function under string keys, and registers
 * the component type under the name "PlayerCollision", so the keys and that name are part of the
 * data format.
 */
#include "player/collision/player_collision.h"

#include "engine/core/component_registry.h"
#include "engine/core/serialization.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"  // collider_2d.h needs it complete

void PlayerCollision::Serialize(engine::Archive& ar) {
    ar("_collisionType", _collisionType);
    ar("_isAttackRange", _isAttackRange);
    ar("_rideFitAttackType", _rideFitAttackType);
}

void RegisterPlayerCollisionComponents(engine::ComponentRegistry& registry) {
    registry.Register<PlayerCollision>("PlayerCollision");
}
