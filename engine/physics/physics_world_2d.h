// 2D physics world over Box2D: bodies and colliders behind generational ids,
// 32 layers with a collision matrix, trigger and contact events buffered per step,
// and ray / shape / overlap queries with layer masks.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/physics/physics_types.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;
struct b2AABB;

namespace engine {

class PhysicsWorld2D {
public:
    explicit PhysicsWorld2D(const PhysicsSettings2D& settings = {});
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // --- world ---
    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;

    // Advances the simulation, then runs the trigger and kinematic contact passes and
    // rebuilds events(). Nothing is reported from inside the Box2D step.
    void Step(float dt);
    std::span<const ContactEvent2D> events() const { return {_events.data(), _eventCount}; }

    // --- bodies ---
    BodyId CreateBody(const BodyDef2D& def);
    // Makes room ahead for `bodies` bodies and `colliders` colliders (slots and their
    // lists), so reaching that many later allocates nothing. Ids are handed out as before.
    // The step's pair and event lists grow with the colliders' room.
    void ReserveSlots(std::size_t bodies, std::size_t colliders);
    // The touching pairs and events a step holds without allocating.
    std::size_t reservedPairs() const { return _nextPairs.capacity(); }
    std::size_t reservedEvents() const { return _events.size(); }
    bool DestroyBody(BodyId id);  // destroys its colliders too
    bool IsValid(BodyId id) const;

    BodyType2D bodyType(BodyId id) const;
    bool SetBodyType(BodyId id, BodyType2D type);
    bool isSimulated(BodyId id) const;
    bool SetSimulated(BodyId id, bool simulated);
    Pose2D pose(BodyId id) const;
    bool SetPose(BodyId id, Pose2D pose);  // teleport
    Vector2 velocity(BodyId id) const;
    bool SetVelocity(BodyId id, Vector2 v);
    float angularVelocity(BodyId id) const;  // degrees per second
    bool SetAngularVelocity(BodyId id, float degPerSecond);
    float gravityScale(BodyId id) const;
    bool SetGravityScale(BodyId id, float scale);
    float linearDrag(BodyId id) const;
    bool SetLinearDrag(BodyId id, float drag);
    float angularDrag(BodyId id) const;
    bool SetAngularDrag(BodyId id, float drag);
    float mass(BodyId id) const;
    bool SetMass(BodyId id, float mass);  // overrides the density-derived mass
    Vector2 worldCenterOfMass(BodyId id) const;
    Vector2 localCenterOfMass(BodyId id) const;
    bool SetLocalCenterOfMass(BodyId id, Vector2 local);
    BodyConstraints2D constraints(BodyId id) const;
    bool SetConstraints(BodyId id, BodyConstraints2D c);
    bool ApplyForce(BodyId id, Vector2 force);
    bool ApplyForceAtPoint(BodyId id, Vector2 force, Vector2 worldPoint);
    bool ApplyImpulse(BodyId id, Vector2 impulse);
    bool ApplyImpulseAtPoint(BodyId id, Vector2 impulse, Vector2 worldPoint);
    bool ApplyTorque(BodyId id, float torque);
    // Reaches `target` by the end of the next Step (kinematic bodies exactly).
    bool MovePosition(BodyId id, Vector2 target);
    uint64_t userData(BodyId id) const;

    // --- joints ---
    // A hinge: `body` turns about `worldAnchor` on `connected` (an invalid id: the
    // world). Invalid for a stale body; ends with either body.
    JointId CreateHingeJoint(BodyId body, BodyId connected, Vector2 worldAnchor, bool collideConnected = false);
    bool DestroyJoint(JointId id);
    bool IsValid(JointId id) const;

    // --- colliders ---
    // With an invalid body the collider is static at `pose`; with a stale body it fails.
    ColliderId CreateCollider(BodyId body, const ColliderDef2D& def, Pose2D pose = {});
    bool DestroyCollider(ColliderId id);
    bool IsValid(ColliderId id) const;
    // Rebuilds the shape from def's shape fields (kind, size, radius, offset, direction, points).
    bool SetShape(ColliderId id, const ColliderDef2D& def);
    // Only for colliders created without a body.
    bool SetColliderPose(ColliderId id, Pose2D pose);

    BodyId body(ColliderId id) const;
    int layer(ColliderId id) const;
    bool SetLayer(ColliderId id, int layer);
    bool isTrigger(ColliderId id) const;
    bool SetTrigger(ColliderId id, bool trigger);
    bool isEnabled(ColliderId id) const;
    bool SetEnabled(ColliderId id, bool enabled);
    PhysicsMaterial2D material(ColliderId id) const;
    bool SetMaterial(ColliderId id, PhysicsMaterial2D m);
    bool SetDensity(ColliderId id, float density);
    Aabb2D bounds(ColliderId id) const;
    uint64_t userData(ColliderId id) const;
    // From the pairs found by the last Step (triggers and collisions).
    bool IsTouching(ColliderId a, ColliderId b) const;
    bool IsTouchingLayers(ColliderId id, uint32_t layerMask) const;

    // --- queries (distance: use kPhysicsInfiniteDistance or +inf for unlimited) ---
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance,
                         const QueryFilter2D& filter = {}) const;
    RaycastHit2D CircleCast(Vector2 center, float radius, Vector2 direction, float distance,
                            const QueryFilter2D& filter = {}) const;
    RaycastHit2D CapsuleCast(Vector2 center, Vector2 size, CapsuleDirection2D dir, float angle,
                             Vector2 direction, float distance,
                             const QueryFilter2D& filter = {}) const;
    // Casts a capsule collider's own shape from its current pose; never hits itself.
    RaycastHit2D CapsuleCast(ColliderId capsule, Vector2 direction, float distance,
                             const QueryFilter2D& filter = {}) const;
    RaycastHit2D BoxCast(Vector2 center, Vector2 size, float angle, Vector2 direction,
                         float distance, const QueryFilter2D& filter = {}) const;

    // First collider = the lowest id among the overlapping ones.
    ColliderId OverlapPoint(Vector2 point, const QueryFilter2D& filter = {}) const;
    ColliderId OverlapCircle(Vector2 center, float radius, const QueryFilter2D& filter = {}) const;
    ColliderId OverlapBox(Vector2 center, Vector2 size, float angle,
                          const QueryFilter2D& filter = {}) const;
    ColliderId OverlapCapsule(Vector2 center, Vector2 size, CapsuleDirection2D dir, float angle,
                              const QueryFilter2D& filter = {}) const;
    // All overlapping colliders, ordered by id; returns the count.
    int OverlapPointAll(Vector2 point, std::vector<ColliderId>& out,
                        const QueryFilter2D& filter = {}) const;
    int OverlapCircleAll(Vector2 center, float radius, std::vector<ColliderId>& out,
                         const QueryFilter2D& filter = {}) const;
    int OverlapBoxAll(Vector2 center, Vector2 size, float angle, std::vector<ColliderId>& out,
                      const QueryFilter2D& filter = {}) const;

    // Escape hatch for tools and benchmarks; do not mutate through it.
    b2World* native() const { return _world.get(); }

    // Internal: used by the Box2D contact filter.
    bool ShouldCollideFixtures(b2Fixture* a, b2Fixture* b) const;

    struct BodySlot;
    struct ColliderSlot;
    struct PairKey {
        uint8_t kind = 0;  // 0 trigger, 1 collision
        ColliderId lo;
        ColliderId hi;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Shape;

private:
    BodySlot* Get(BodyId id);
    const BodySlot* Get(BodyId id) const;
    // A body's value, or `fallback` for a stale id.
    template <class F, class T = std::invoke_result_t<F&, const BodySlot&>>
    T ReadBody(BodyId id, std::type_identity_t<T> fallback, F&& read) const;
    // Runs `write` on a live body; false for a stale id.
    template <class F>
    bool WithBody(BodyId id, F&& write);
    template <class F, class T = std::invoke_result_t<F&, const ColliderSlot&>>
    T ReadCollider(ColliderId id, std::type_identity_t<T> fallback, F&& read) const;
    ColliderSlot* Get(ColliderId id);
    const ColliderSlot* Get(ColliderId id) const;
    ColliderId IdOf(uint32_t index) const;
    // Lists a collider (or a body's colliders) for the next step's passes to look at again.
    void MarkChanged(uint32_t collider);
    void MarkChanged(const BodySlot& b);
    b2Body* NativeBody(const ColliderSlot& c) const;
    bool IsActive(const ColliderSlot& c) const;
    bool Passes(const ColliderSlot& c, const QueryFilter2D& f) const;
    // The same test from the fixture alone (its filter data and sensor flag).
    bool PassesFixture(b2Fixture* fixture, const QueryFilter2D& f) const;
    void BuildFixtures(ColliderSlot& c, uint32_t index);
    void DestroyFixtures(ColliderSlot& c);
    void Refilter(ColliderSlot& c);
    void ApplyType(BodySlot& b);
    void ApplyMass(BodySlot& b);
    void UpdateFreezeJoint(BodySlot& b);
    // Query shapes of a collider: the capsule as one rounded segment, else one per fixture.
    int ShapesOf(const ColliderSlot& c, Shape* out, int max) const;
    bool ShapeOfFixture(const b2Fixture* f, Shape& out) const;
    RaycastHit2D ShapeCast(const Shape& caster, Vector2 direction, float distance,
                           const QueryFilter2D& filter) const;
    int OverlapShape(const Shape& shape, const QueryFilter2D& filter, std::vector<ColliderId>* all,
                     ColliderId* first) const;
    // A touching pair of the last step and its contact points in `_points`.
    struct Pair {
        PairKey key;
        uint32_t begin = 0;
        uint32_t end = 0;
    };
    // One found contact point (or a pair without points) before the pairs are sorted.
    struct Found {
        PairKey key;
        uint32_t order = 0;
        bool hasPoint = false;
        ContactPoint2D point;
    };
    using PairList = std::vector<Pair>;
    void AddFound(const PairKey& key, const ContactPoint2D* point);
    // The pairs touching now into `_nextPairs` / `_nextPoints`, sorted by key.
    void BuildPairs();
    void TriggerPass();
    // Whether the trigger pass tests collider ti against oi (ti's shapes against oi's).
    bool TriggerRole(uint32_t ti, uint32_t oi) const;
    bool TriggersOverlap(uint32_t ti, uint32_t oi);
    void KinematicContactPass();
    // Contacts of one collider on a simulated kinematic body with static and kinematic ones.
    void KinematicContactsOf(uint32_t ki);
    // Takes ki's pairs over from the last step when nothing they depend on changed.
    bool ReplayKinematicContacts(uint32_t ki, const b2AABB& around);
    // Whether the kinematic pass finds `key` from ki's side; `other` is the pair's other index.
    bool KinematicRole(uint32_t ki, const PairKey& key, uint32_t& other) const;
    // Lists the colliders changed since the last step that the passes look around.
    void CollectChanges();
    const Pair* FindPair(const PairKey& key) const;
    ContactEvent2D& NextEvent();

    class ContactFilter;
    std::unique_ptr<b2World> _world;
    std::unique_ptr<ContactFilter> _filter;
    b2Body* _anchor = nullptr;  // static body for freeze joints
    PhysicsSettings2D _settings;
    std::vector<BodySlot> _bodies;
    std::vector<ColliderSlot> _colliders;
    std::vector<uint32_t> _freeBodies;
    std::vector<uint32_t> _freeColliders;
    // Lists made ahead for slots not made yet (ReserveSlots).
    std::vector<std::vector<uint32_t>> _spareBodyLists;
    std::vector<std::vector<b2Fixture*>> _spareFixtureLists;
    struct JointSlot;
    std::vector<JointSlot> _joints;
    std::array<uint32_t, 32> _layerMatrix;
    // Reused from step to step, so a steady step allocates nothing.
    PairList _pairs;
    std::vector<ContactPoint2D> _points;
    PairList _nextPairs;
    std::vector<ContactPoint2D> _nextPoints;
    std::vector<Found> _found;
    std::vector<Shape> _triggerShapes;
    std::vector<uint32_t> _changedColliders;  // changed since the last step, unsorted
    std::vector<uint32_t> _movedColliders;    // the changed ones the passes look around, sorted
    std::vector<uint32_t> _nearColliders;  // scratch of the passes
    struct NearProxy;
    std::vector<NearProxy> _nearProxies;  // the kinematic pass's candidates
    std::array<uint32_t, 32> _seenLayerMatrix{};
    bool _triggerCacheValid = false;
    bool _forcesApplied = false;  // since the last step
    std::vector<ContactEvent2D> _events;  // the first _eventCount are this step's
    std::size_t _eventCount = 0;
    std::size_t _contactRoom = 0;  // Box2D contacts made room for (ReserveSlots)
    mutable uint32_t _stamp = 0;
};

}  // namespace engine
