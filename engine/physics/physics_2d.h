// Physics2D: queries and settings over the current world's PhysicsSystem2D
// (World::Current()). Transforms are synced before each query. Without a world or a
// system, queries miss; the setters install the system.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "engine/physics/physics_types.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// A query hit mapped to its collider component; `collider` is null on a miss.
struct ColliderHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;  // outward surface normal of the hit collider
    float distance = 0.0f;
    float fraction = 0.0f;  // distance / requested distance; 0 for an unlimited cast

    Transform* transform() const;
    Rigidbody2D* rigidbody() const;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    static ColliderHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                 uint32_t layerMask = kAllLayers, bool includeTriggers = true);
    static ColliderHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                    float distance = kInfinity, uint32_t layerMask = kAllLayers,
                                    bool includeTriggers = true);
    static ColliderHit2D CapsuleCast(Vector2 origin, Vector2 size, CapsuleDirection2D capsuleDirection,
                                     float angle, Vector2 direction, float distance = kInfinity,
                                     uint32_t layerMask = kAllLayers, bool includeTriggers = true);
    // Casts a capsule collider's own shape from its current pose; never hits itself.
    static ColliderHit2D CapsuleCast(const Collider2D& capsule, Vector2 direction,
                                     float distance = kInfinity, uint32_t layerMask = kAllLayers,
                                     bool includeTriggers = true);
    static ColliderHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                 float distance = kInfinity, uint32_t layerMask = kAllLayers,
                                 bool includeTriggers = true);

    static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kAllLayers,
                                    bool includeTriggers = true);
    static Collider2D* OverlapCircle(Vector2 center, float radius, uint32_t layerMask = kAllLayers,
                                     bool includeTriggers = true);
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle,
                                  uint32_t layerMask = kAllLayers, bool includeTriggers = true);
    static Collider2D* OverlapCapsule(Vector2 center, Vector2 size, CapsuleDirection2D capsuleDirection,
                                      float angle, uint32_t layerMask = kAllLayers,
                                      bool includeTriggers = true);

    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void SetLayerCollisionMatrix(const std::array<uint32_t, 32>& rows);
    static void SyncTransforms();
};

}  // namespace engine
