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

bool IsPlayerBodyCollision(const engine::Collider2D* collider) {
    if (collider == nullptr) return false;
    const auto* owner = collider->GetComponent<IPlayerCollision>();
    return owner != nullptr && !owner->isAttackRange();
}

bool CompareBodyCollision(const engine::Collider2D* bodyCollision, const engine::Collider2D* collider) {
    return collider != nullptr && collider == bodyCollision;
}

void RegisterPlayerCollisionComponents(engine::ComponentRegistry& registry) {
    registry.Register<PlayerCollision>("PlayerCollision");
}
