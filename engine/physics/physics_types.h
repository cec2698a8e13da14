// Value types of the 2D physics layer: ids, definitions, query results and events.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

// Generational handle: index into the world's slot table plus the slot's generation.
// Generation 0 never names a live object, so a default id is "none".
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool valid() const { return generation != 0; }
    constexpr auto operator<=>(const BodyId&) const = default;
};

struct ColliderId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool valid() const { return generation != 0; }
    constexpr auto operator<=>(const ColliderId&) const = default;
};

struct JointId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool valid() const { return generation != 0; }
    constexpr auto operator<=>(const JointId&) const = default;
};

enum class BodyType2D { Dynamic, Kinematic, Static };

// FreezePosition pins the body where it stands (it may still turn); moving its
// transform moves the pin.
enum class BodyConstraints2D { None, FreezeXAndRotation, FreezeAll, FreezePosition };

enum class ShapeKind2D { Box, Circle, Capsule, Polygon, Edge, Chain };

enum class CapsuleDirection2D { Vertical, Horizontal };

// Position and rotation (degrees, counter-clockwise).
struct Pose2D {
    Vector2 position;
    float angle = 0.0f;
};

struct BodyDef2D {
    BodyType2D type = BodyType2D::Dynamic;
    Pose2D pose;
    Vector2 velocity;
    float angularVelocity = 0.0f;  // degrees per second
    float gravityScale = 1.0f;
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    bool simulated = true;
    bool fixedRotation = false;
    BodyConstraints2D constraints = BodyConstraints2D::None;
    bool bullet = false;
    uint64_t userData = 0;
};

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
};

struct ColliderDef2D {
    ShapeKind2D shape = ShapeKind2D::Box;
    Vector2 size{1.0f, 1.0f};  // box and capsule: full size
    float radius = 0.5f;       // circle
    Vector2 offset;            // shape centre in the body frame
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
    // Polygon: outline (any winding; concave or > 8 points is triangulated).
    // Edge: open polyline. Chain: closed loop. Points are relative to offset.
    std::vector<Vector2> points;
    int layer = 0;  // 0..31
    bool isTrigger = false;
    bool enabled = true;
    PhysicsMaterial2D material;
    float density = 1.0f;
    uint64_t userData = 0;
};

struct Aabb2D {
    Vector2 min;
    Vector2 max;
    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
};

// Which colliders a query may hit.
struct QueryFilter2D {
    QueryFilter2D() = default;
    QueryFilter2D(uint32_t mask, bool triggers = true) : layerMask(mask), includeTriggers(triggers) {}

    uint32_t layerMask = 0xFFFFFFFFu;
    bool includeTriggers = true;
    ColliderId ignore;  // never hit (e.g. the caster itself)
};

// Closest hit of a ray or shape cast; `collider` is none on a miss.
struct RaycastHit2D {
    ColliderId collider;
    uint64_t userData = 0;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;  // distance / requested distance; 0 for an unlimited cast
    explicit operator bool() const { return collider.valid(); }
};

enum class ContactEventKind2D {
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionStay,
    CollisionExit
};

// Normal points from the other collider toward the receiver.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
};

struct ContactEvent2D {
    ContactEventKind2D kind = ContactEventKind2D::TriggerEnter;
    ColliderId receiver;
    ColliderId other;  // may already be stale on an exit
    uint64_t receiverUserData = 0;
    uint64_t otherUserData = 0;
    std::vector<ContactPoint2D> contacts;  // collision enter/stay only
};

struct PhysicsSettings2D {
    Vector2 gravity{0.0f, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
};

// Casts asked for an "unlimited" distance travel this far.
inline constexpr float kPhysicsInfiniteDistance = 10000.0f;
// Ray origins deeper than this inside a solid count as inside; shallower ones as on its surface.
inline constexpr float kPhysicsSurfaceTolerance = 0.005f;

}  // namespace engine
