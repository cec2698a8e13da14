/*
 * Serves scene-level queries and settings from the current world's PhysicsSystem2D. A query first
 * syncs transforms, then runs in the physics world, and the Map helpers turn the raw result into a
 * collider component through the user data stored with it. Reads without a system return a miss or
 * a default, while setters install the system so that the setting has a place to live.
 */
#include "engine/physics/physics_2d.h"

#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_system_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

namespace {

// The current world's system, synced for a query; null when there is none.
PhysicsSystem2D* QuerySystem() {
    World* w = World::Current();
    PhysicsSystem2D* s = w ? PhysicsSystem2D::Of(*w) : nullptr;
    if (s) s->SyncTransforms();
    return s;
}

// Installs where QuerySystem only looks up, so gravity or layer rules can be set before the first
// collider exists. Null only without a current world.
PhysicsSystem2D* SettingsSystem() {
    World* w = World::Current();
    return w ? PhysicsSystem2D::Install(*w) : nullptr;
}

ColliderHit2D Map(const RaycastHit2D& h) {
    ColliderHit2D out;
    if (!h) return out;
    out.collider = PhysicsSystem2D::ColliderOf(h.userData);
    // The component must still own the id that was hit. One that has left the physics world has
    // cleared its id, so it fails this test and the hit becomes a miss.
    if (out.collider == nullptr || out.collider->colliderId() != h.collider) {
        out.collider = nullptr;
        return out;
    }
    // Copied only after the match, so a miss keeps its zero point, distance and fraction.
    out.point = h.point;
    out.normal = h.normal;
    out.distance = h.distance;
    out.fraction = h.fraction;
    return out;
}

// Overlap queries give only an id, so the user data is looked up here and then checked for
// ownership as for a ray hit.
Collider2D* Map(const PhysicsSystem2D& s, ColliderId id) {
    if (!id.valid()) return nullptr;
    Collider2D* c = PhysicsSystem2D::ColliderOf(s.physics().userData(id));
    return c != nullptr && c->colliderId() == id ? c : nullptr;
}

}  // namespace

Transform* ColliderHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

// Null both on a miss and for a static collider, so test the hit itself to tell them apart.
Rigidbody2D* ColliderHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

ColliderHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask,
                                 bool triggers) {
    PhysicsSystem2D* s = QuerySystem();
    if (!s) return {};
    return Map(s->physics().Raycast(origin, direction, distance, {mask, triggers}));
}

ColliderHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                    uint32_t mask, bool triggers) {
    PhysicsSystem2D* s = QuerySystem();
    if (!s) return {};
    return Map(s->physics().CircleCast(origin, radius, direction, distance, {mask, triggers}));
}

ColliderHit2D Physics2D::CapsuleCast(Vector2 origin, Vector2 size, CapsuleDirection2D capsuleDirection,
                                     float angle, Vector2 direction, float distance, uint32_t mask,
                                     bool triggers) {
    PhysicsSystem2D* s = QuerySystem();
    if (!s) return {};
    return Map(s->physics().CapsuleCast(origin, size, capsuleDirection, angle, direction, distance,
                                        {mask, triggers}));
}

ColliderHit2D Physics2D::CapsuleCast(const Collider2D& capsule, Vector2 direction, float distance,
                                     uint32_t mask, bool triggers) {
    PhysicsSystem2D* s = QuerySystem();
    // inWorld() is asked after the sync in QuerySystem. A capsule without a physics collider has
    // no shape to cast and gives a miss.
    if (!s || !capsule.inWorld()) return {};
    return Map(s->physics().CapsuleCast(capsule.colliderId(), direction, distance, {mask, triggers}));
}

ColliderHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                 float distance, uint32_t mask, bool triggers) {
    PhysicsSystem2D* s = QuerySystem();
    if (!s) return {};
    return Map(s->physics().BoxCast(origin, size, angle, direction, distance, {mask, triggers}));
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t mask, bool triggers) {
    PhysicsSystem2D* s = QuerySystem();
    return s ? Map(*s, s->physics().OverlapPoint(point, {mask, triggers})) : nullptr;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, uint32_t mask, bool triggers) {
    PhysicsSystem2D* s = QuerySystem();
    return s ? Map(*s, s->physics().OverlapCircle(center, radius, {mask, triggers})) : nullptr;
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angle, uint32_t mask, bool triggers) {
    PhysicsSystem2D* s = QuerySystem();
    return s ? Map(*s, s->physics().OverlapBox(center, size, angle, {mask, triggers})) : nullptr;
}

Collider2D* Physics2D::OverlapCapsule(Vector2 center, Vector2 size, CapsuleDirection2D capsuleDirection,
                                      float angle, uint32_t mask, bool triggers) {
    PhysicsSystem2D* s = QuerySystem();
    return s ? Map(*s, s->physics().OverlapCapsule(center, size, capsuleDirection, angle, {mask, triggers}))
             : nullptr;
}

Vector2 Physics2D::gravity() {
    World* w = World::Current();
    PhysicsSystem2D* s = w ? PhysicsSystem2D::Of(*w) : nullptr;
    // Reading gravity does not install a system; the default settings answer in its place.
    return s ? s->gravity() : PhysicsSettings2D{}.gravity;
}

void Physics2D::SetGravity(Vector2 g) {
    if (PhysicsSystem2D* s = SettingsSystem()) s->SetGravity(g);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The system stores whether layers collide, so the flag is inverted: ignoring 13 and 31 stores
    // false for that pair.
    if (PhysicsSystem2D* s = SettingsSystem()) s->SetLayerCollision(a, b, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    World* w = World::Current();
    PhysicsSystem2D* s = w ? PhysicsSystem2D::Of(*w) : nullptr;
    // Without a system no layer pair has been ignored yet.
    return s ? !s->GetLayerCollision(a, b) : false;
}

void Physics2D::SetLayerCollisionMatrix(const std::array<uint32_t, 32>& rows) {
    if (PhysicsSystem2D* s = SettingsSystem()) s->SetLayerCollisionMatrix(rows);
}

// The sync inside QuerySystem is the whole effect; the returned pointer is not needed.
void Physics2D::SyncTransforms() { QuerySystem(); }

}  // namespace engine
