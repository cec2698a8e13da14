// Sweeps and casts of kinematic movers against the field: the layers Field and
// StepField (mask 0x80400), solid colliders only. Stateless; all static.
//
// The player's frame calls, each step while it moves:
//   FieldCollision::PlayerHitTest(result, localCapsule moved to p0, move, p0, isJumping, action);
//   Player::SendPlayerHitTestEvent(result);  // landing / wall / break events
//   FieldCollision::CheckFootField(forwardDir, landing, front, back, 2 * radius);
// and FieldCollision::Raycast for its fall-out and step-off probes.
#pragma once

#include <cstdint>

#include "engine/math/vector.h"
#include "engine/physics/physics_2d.h"
#include "foundation/nu/nu_math.h"
#include "foundation/symbol.h"
#include "stage/field_marker/special_field_collision.h"

namespace engine {
class CapsuleCollider2D;
class Collider2D;
}  // namespace engine

class FieldCollision {
public:
    // Field | StepField.
    static constexpr std::uint32_t kFieldMask =
        static_cast<std::uint32_t>(Symbol::LayerMask::Field | Symbol::LayerMask::StepField);
    // How far a stopped mover is pushed off the surface it met.
    static constexpr float kSkinWidth = 0.001f;

    struct PlayerHitTestResult {
        engine::Collider2D* hitCollider = nullptr;  // the solid collider met; null on a miss or a break
        engine::Vector2 newPos;
        bool onHitWall = false;  // contact normal points straight left
        bool onHitCeil = false;  // jumping, normal points down
        bool onLanding = false;  // jumping, normal points up
        bool onBreak = false;    // a special field collision was broken
    };
    struct ObjectHitTestResult {
        engine::Collider2D* hitCollider = nullptr;
        engine::Vector2 newPos;
        bool onHitWall = false;
        bool onHitCeil = false;
        bool onLanding = false;
        bool onBreak = false;
    };

    // Sweeps the capsule along move; stops at the first solid field collider, pushes
    // off it by kSkinWidth and turns the rest into a slide (right along the surface,
    // down a wall, away from a ceiling). A special field collision that the action
    // breaks is broken and passed through.
    static void PlayerHitTest(PlayerHitTestResult& result, const Nu::Math::Capsule2D& worldCapsule,
                              engine::Vector2 move, engine::Vector2 oldPos, bool isJumping,
                              SpecialFieldCollision::ActionType actionTypeForSpecialCol);
    // The same for enemies and objects: breaks only what every action breaks (when
    // breakable) and slides towards forwardDirX.
    static void ObjectHitTest(ObjectHitTestResult& result, const Nu::Math::Capsule2D& worldCapsule,
                              engine::Vector2 move, engine::Vector2 oldPos, bool isJumping, bool breakable,
                              float forwardDirX);

    // Two downward rays of downCastDist from the feet. Both hit: landed, forwardDir the
    // ground tangent under their midpoint (towards forwardDirX). One hit: landed on
    // flat. None: not landed, flat.
    static void CheckFootField(engine::Vector2& forwardDir, bool& landing, engine::Vector2 frontPos,
                               engine::Vector2 backPos, float downCastDist, float forwardDirX);
    static void CheckFootField(engine::Vector2& forwardDir, bool& landing, engine::Vector2 frontPos,
                               engine::Vector2 backPos, float downCastDist) {
        CheckFootField(forwardDir, landing, frontPos, backPos, downCastDist, 1.0f);
    }

    // An upright capsule centred at (st + ed) / 2.
    static engine::ColliderHit2D CapsuleCast(const Nu::Math::Capsule2D& capsule, engine::Vector2 direction,
                                             float distance);
    // A capsule collider's shape centred at its object's position, turned by angle (degrees).
    static engine::ColliderHit2D CapsuleCast(const engine::CapsuleCollider2D& capsule, engine::Vector2 direction,
                                             float angle, float distance);
    static engine::ColliderHit2D Raycast(engine::Vector2 origin, engine::Vector2 direction,
                                         float distance = engine::Physics2D::kInfinity);
};
