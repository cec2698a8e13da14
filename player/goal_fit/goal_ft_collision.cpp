/*
 * Looks for a goal figure in the path of a moving circle with one cast limited to the goal layer,
 * then checks that the hit can be used.
 */
#include "player/goal_fit/goal_ft_collision.h"

#include "player/goal_fit/i_goal_ft_fit.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "foundation/symbol.h"

IGoalFTFit* GoalFTCollision::CircleCast(engine::Vector2 center, float radius, engine::Vector2 direction,
                                        float distance) {
    const engine::ColliderHit2D hit =
        engine::Physics2D::CircleCast(center, radius, direction, distance, static_cast<std::uint32_t>(Symbol::LayerMask::GoalFT));
    if (!hit) return nullptr;
    IGoalFTFit* goal = hit.collider->gameObject().GetComponent<IGoalFTFit>();
    if (goal == nullptr) {
        engine::Log::Dev("GoalFTCollision: '" + hit.collider->gameObject().name() +
                         "' is on the goal layer without a goal figure; no hit");
        return nullptr;
    }
    // A figure that no longer accepts a fit looks like a miss to the caller. Only the single hit
    // from the cast is examined, so nothing behind it is tried.
    return goal->isHitEnable() ? goal : nullptr;
}
