// PhysicsSystem2D: the physics of one World. It owns a PhysicsWorld2D, keeps the
// Rigidbody2D and Collider2D components in it and, once per fixed step (the Physics
// phase): pushes transforms moved by code into the bodies, steps, writes the poses of
// moving bodies back to their transforms and raises the buffered contact events.
//
// Installation: lazily, by the first physics component that joins an object, by
// Physics2D's setters, or explicitly with Install(world). The system lives as a
// component on an object named "PhysicsSystem2D" in the world's persistent scene, so
// it goes away with the world.
//
// Events: receivers are the enabled components implementing IPhysicsCallbacks2D on the
// collider's object and, when the body sits on an ancestor, on the body's object. When
// a collider leaves (disabled, deactivated, destroyed, its body unsimulated) its pairs
// end at once: the other side gets the exit right then, the leaving side nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {

class Collider2D;
class IPhysicsCallbacks2D;
class Rigidbody2D;
class World;

class PhysicsSystem2D final : public Component {
public:
    PhysicsSystem2D();
    ~PhysicsSystem2D() override;

    // The system of `world`, or null when none is installed.
    static PhysicsSystem2D* Of(const World& world);
    // The system of `world`, installed when missing.
    static PhysicsSystem2D* Install(World& world);

    PhysicsWorld2D& physics() { return *_physics; }
    const PhysicsWorld2D& physics() const { return *_physics; }

    Vector2 gravity() const { return _physics->gravity(); }
    void SetGravity(Vector2 g) { _physics->SetGravity(g); }
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;
    // Row i: the layers that layer i collides with. Made symmetric (a pair collides
    // only when both rows allow it).
    void SetLayerCollisionMatrix(const std::array<uint32_t, 32>& rows);

    // Pushes transforms moved by code, object layers and child collider placement
    // into the physics world. Runs before each step and each Physics2D query.
    void SyncTransforms();
    // One step as the Physics phase runs it: sync, step, write back, raise events.
    void Simulate(float dt);
    std::int64_t stepCount() const { return _steps; }

    // The collider component behind a query hit's or event's user data; null when gone.
    static Collider2D* ColliderOf(uint64_t userData);
    static uint64_t UserDataOf(const Object& o);
    // Planar pose of a transform: position x, y and the angle of its up axis (degrees).
    static Pose2D PoseOf(const Transform& t);

    void OnCreate() override;
    void OnDestroy() override;

    // On (the default), each collider's receivers are kept between events and looked
    // for again only when a component joins the collider's or its body's object, or the
    // body changes. Off, every event walks the objects' components.
    void SetReceiverCache(bool on) { _receiverCache = on; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;

    struct LivePair {
        Ref<Collider2D> lo;
        Ref<Collider2D> hi;
    };
    // One event of a step as it will be delivered.
    struct StepItem {
        ContactEventKind2D kind;
        PhysicsWorld2D::PairKey key;
        size_t index;
    };

    // Bodies.
    // Bodies and colliders attached (+1) or freed (-1), active or not: the physics world
    // and the event lists keep room for as many as exist, so enabling them later
    // allocates nothing.
    void CountComponent(int bodies, int colliders);
    void AddBody(Rigidbody2D& rb);  // creates the body, or re-simulates it at the transform
    void DeactivateBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void EndPairsOfBody(Rigidbody2D& rb);
    // Colliders.
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void RebuildShape(Collider2D& c);
    // Re-homes colliders whose nearest body changed (a body appeared or went away).
    // With `around`, only the colliders that body can concern: those under it or
    // attached to it, and those without a native shape yet.
    void RefreshAttachments(const Rigidbody2D* leaving, const Rigidbody2D* around = nullptr);
    Rigidbody2D* NearestBody(const Collider2D& c, const Rigidbody2D* leaving) const;
    bool BuildDef(const Collider2D& c, const Rigidbody2D* body, ColliderDef2D& def) const;
    void CreateNative(Collider2D& c, const Rigidbody2D* leaving);
    void DestroyNative(Collider2D& c);

    // Forces the next SyncTransforms to walk everything.
    void InvalidateSync() { _syncValid = false; }
    // The body or collider list entries, by transform, that a sync may need to visit.
    struct Tracked {
        const Transform* transform;
        std::uint32_t index;  // in _bodies or _colliders
        bool body;
    };
    static bool TrackedLess(const Tracked& e, const Transform* t) { return std::less<const Transform*>()(e.transform, t); }
    void Track(const Transform& t, bool body, std::size_t index);
    // Forgets entry `index` of the list and moves the later ones down by one.
    void Untrack(bool body, std::size_t index);
    // Lists the bodies and colliders on `t` and on the watched transforms under it.
    void CollectMoved(const Transform& t);
    void SyncBody(std::size_t i);
    // Returns whether the collider must be re-homed.
    bool SyncCollider(std::size_t i);
    void WriteBack();
    void DispatchStepEvents();
    // Ends every live pair of `c`: exits to the other side, and to `c` when notifySelf.
    void EndPairsOf(Collider2D& c, bool notifySelf);
    // liveKey: a live pair; stop once it has ended (an earlier receiver removed a side).
    void Deliver(ContactEventKind2D kind, Collider2D& receiver, Collider2D& other,
                 const std::vector<ContactPoint2D>* contacts, const PhysicsWorld2D::PairKey* liveKey);

    // A component implementing the callbacks, as collected for a delivery.
    struct Target {
        Ref<Component> component;
        IPhysicsCallbacks2D* callbacks = nullptr;
    };
    // How an object's component list looked: it only grows at the back, and removes
    // only destroyed components, so the same length and last handle mean no new one.
    struct ListStamp {
        std::size_t size = 0;
        Handle last;
        static ListStamp Of(const GameObject& o);
        bool operator==(const ListStamp&) const = default;
    };
    // The receivers of the collider holding a native id, while the stamps match. Held
    // in place (no heap block per collider); a collider with more is walked every time.
    struct Receivers {
        static constexpr std::size_t kCapacity = 4;
        ColliderId id;
        const GameObject* bodyObject = nullptr;  // when it differs from the collider's
        ListStamp own, body;
        std::size_t count = 0;
        bool fits = false;
        std::array<Target, kCapacity> targets;
    };
    struct ColliderSlot {
        Collider2D* collider = nullptr;  // the collider holding this slot's id, or null
        Receivers receivers;
    };
    static void CollectTargets(const GameObject& o, std::vector<Target>& out);
    // The collider that holds `id` in the physics world, or null.
    Collider2D* ColliderAt(ColliderId id) const;
    void TakeSlot(Collider2D& c);
    void FreeSlot(const Collider2D& c);
    // The cached receivers of `c`, refreshed when stale; null when `c` holds no slot or
    // has more than fit.
    const Receivers* ReceiversOf(Collider2D& c);

    std::unique_ptr<PhysicsWorld2D> _physics;
    std::vector<ColliderSlot> _slots;  // by ColliderId::index
    bool _receiverCache = true;
    // Counts removals from _live, so a delivery looks its pair up again only after one.
    std::uint64_t _liveRemovals = 0;
    std::vector<Rigidbody2D*> _bodies;     // components with a body, in creation order
    std::vector<Collider2D*> _colliders;   // components in the physics world
    // Their transforms, by the same index (the sync reads them without the components).
    std::vector<const Transform*> _bodyTransforms;
    std::vector<const Transform*> _colliderTransforms;
    std::size_t _bodyComponents = 0, _colliderComponents = 0;
    // The live pairs sorted by key (a flat map: no allocation once it has grown).
    using LiveEntry = std::pair<PhysicsWorld2D::PairKey, LivePair>;
    using LiveList = std::vector<LiveEntry>;
    static bool LiveKeyLess(const LiveEntry& e, const PhysicsWorld2D::PairKey& k) { return e.first < k; }
    LiveList::iterator LiveFind(const PhysicsWorld2D::PairKey& key);
    bool LiveHas(const PhysicsWorld2D::PairKey& key) const;
    // Returns whether the pair was live already.
    bool LivePut(const PhysicsWorld2D::PairKey& key, const LivePair& pair);
    LiveList _live;
    std::vector<std::vector<ContactPoint2D>> _contactPool;  // Deliver's contact lists, reused
    // Scratch lists of EndPairsOfBody and EndPairsOf, reused (their callbacks may nest).
    std::vector<std::vector<Collider2D*>> _colliderScratch;
    std::vector<LiveList> _endedScratch;
    std::vector<std::vector<Target>> _targetScratch;  // receiver lists as collected
    std::vector<StepItem> _stepItems;  // DispatchStepEvents' list, kept for its capacity
    int _hook = 0;
    std::int64_t _steps = 0;
    std::vector<Tracked> _tracked;  // sorted by transform
    // The entries a sync visits, from the world's moved transforms.
    std::vector<std::uint32_t> _movedBodies, _movedColliders;
    // After a complete sync, only the transforms the world lists as moved since need a
    // look; with none listed and no body or collider change since, a sync has nothing to do.
    bool _syncValid = false;
};

}  // namespace engine
