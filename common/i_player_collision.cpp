/*
 * Two tests for the player's body: one by the component on the collider's object, one by pointer
 * identity.
 */
#include "common/i_player_collision.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"  // collider_2d.h needs it complete

bool IsPlayerBodyCollision(const engine::Collider2D* collider) {
    if (collider == nullptr) return false;
    const auto* owner = collider->GetComponent<IPlayerCollision>();
    return owner != nullptr && !owner->isAttackRange();
}

bool CompareBodyCollision(const engine::Collider2D* bodyCollision, const engine::Collider2D* collider) {
    // Without the null check, two null pointers would count as a match.
    return collider != nullptr && collider == bodyCollision;
}
