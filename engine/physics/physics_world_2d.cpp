/*
 * Wraps a Box2D world behind generational ids: bodies, colliders and joints live in slot tables,
 * and each fixture carries its collider's slot index plus one, which leads callbacks back to the
 * table. Queries take candidates from the broad phase, filter them by data kept in the fixture,
 * then run exact tests. Step moves the world, lists the colliders that changed, gathers solver
 * contacts, kinematic contacts and trigger overlaps into sorted pairs, and merges them with the
 * last step's pairs into enter, stay and exit events. Pairs of unchanged colliders are carried
 * over, so code that alters a collider's geometry or filtering must mark it changed.
 */
#include "engine/physics/physics_world_2d.h"

#include "engine/physics/polygon_outline.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Angles are degrees in the public interface and radians in Box2D, so each crossing multiplies by
// one of these two factors.
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
// A shape cast stops when the gap to the target is below this.
constexpr float kCastTolerance = 2.5e-4f;
// Minimum closing speed (per unit of travel) for a touching start to count as entering.
constexpr float kEnterSlope = 1e-4f;
// A cast that has not closed its gap after this many steps is still reported as a hit, at the
// travel reached so far.
constexpr int kMaxCastIterations = 30;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// Core distances below this mean the cores intersect (GJK reports 0 for any depth).
constexpr float kCoreContact = 1e-6f;

// The distance is between cores, so the radii are taken off here: cores 1.0 apart with radii
// adding up to 1.2 overlap, since 1.0 - 1.2 is below 0. Rounded shapes that touch with a gap of
// exactly 0 do not count, whereas cores that touch do. With no radii at all the first test alone
// decides.
bool Overlapping(const b2DistanceOutput& d, float radii) {
    return d.distance < kCoreContact || d.distance - radii < 0.0f;
}

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

// A fixture's filter data (unused by the contact filter, which is ours) holds its collider's
// layer bit, or none while the collider is disabled, so queries can skip a fixture without
// reading its collider.
b2Filter LayerFilter(const ColliderDef2D& d) {
    // The 32 layer bits are split over two 16-bit fields: layer 20 sets bit 20, which ends up as
    // bit 4 of maskBits. A layer outside 0..31 would make the shift undefined, which is why
    // CreateCollider and SetLayer refuse one.
    const uint32_t bits = d.enabled ? 1u << d.layer : 0u;
    b2Filter f;
    f.categoryBits = static_cast<uint16>(bits & 0xFFFFu);
    f.maskBits = static_cast<uint16>(bits >> 16);
    f.groupIndex = 0;
    return f;
}

// Joins the two halves written by LayerFilter. The result is 0 for a disabled collider, which
// therefore fails any layer mask.
uint32_t LayerBits(const b2Fixture* f) {
    const b2Filter& d = f->GetFilterData();
    return d.categoryBits | (static_cast<uint32_t>(d.maskBits) << 16);
}
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Adapts a lambda to Box2D's virtual query callback. Returning true keeps the query going and
// false ends it; the lambdas passed in here return true throughout, because they need to see each
// candidate.
template <class F>
struct QueryFn final : b2QueryCallback {
    F fn;
    explicit QueryFn(F f) : fn(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
};
template <class F>
QueryFn<F> MakeQuery(F f) { return QueryFn<F>(std::move(f)); }

// Calls fn(proxy, proxyId) for the fixture proxies whose fat boxes overlap `box`, in the
// order b2World::QueryAABB reports them (the tree's), without its virtual callback.
template <class F>
void ForEachProxy(const b2BroadPhase& bp, const b2AABB& box, F&& fn) {
    // b2BroadPhase::Query is a template that calls QueryCallback on whatever object it is given,
    // so a local struct is enough and fn can be inlined. The user data of a broad-phase proxy is
    // the b2FixtureProxy Box2D registered for it.
    struct Visitor {
        const b2BroadPhase& bp;
        F& fn;
        bool QueryCallback(int32 proxyId) {
            return fn(*static_cast<const b2FixtureProxy*>(bp.GetUserData(proxyId)), proxyId);
        }
    } visitor{bp, fn};
    bp.Query(&visitor, box);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

struct PhysicsWorld2D::Shape {
    // Core points in the body frame, of which the first count are set. One point with a radius is
    // a circle, two with a radius a capsule, and a radius of 0 leaves a bare polygon or edge.
    // Distance tests run on the core and account for the radius afterwards.
    b2Vec2 v[b2_maxPolygonVertices];
    int count = 0;
    float radius = 0.0f;
    b2Transform xf;

    // Bounds the transformed core points, then grows the box by the radius on each side: a circle
    // of radius 0.5 at (2, 3) gives (1.5, 2.5) to (2.5, 3.5). Needs at least one point, since v[0]
    // is read unconditionally.
    b2AABB Aabb() const {
        b2AABB box;
        box.lowerBound = box.upperBound = b2Mul(xf, v[0]);
        for (int i = 1; i < count; ++i) {
            b2Vec2 w = b2Mul(xf, v[i]);
            box.lowerBound = b2Min(box.lowerBound, w);
            box.upperBound = b2Max(box.upperBound, w);
        }
        b2Vec2 r(radius, radius);
        box.lowerBound -= r;
        box.upperBound += r;
        return box;
    }
};

// A hinge made by CreateHingeJoint. b stays a none id when the hinge is attached to the world
// instead of a second body. The native joint dies with either of its bodies, so DestroyBody
// retires the slot as well.
struct PhysicsWorld2D::JointSlot {
    uint32_t generation = 0;
    bool alive = false;
    b2Joint* joint = nullptr;
    BodyId a;
    BodyId b;
};

// type is what the caller asked for and nativeType what Box2D runs; they differ for a dynamic body
// under FreezeAll, which runs as kinematic. Mass and centre overrides are remembered here because
// Box2D recomputes both from the fixtures when shapes or the type change, after which ApplyMass
// has to put them back.
struct PhysicsWorld2D::BodySlot {
    uint32_t generation = 0;
    bool alive = false;
    b2Body* body = nullptr;
    BodyType2D type = BodyType2D::Dynamic;
    BodyConstraints2D constraints = BodyConstraints2D::None;
    bool fixedRotation = false;
    bool massOverride = false;
    float mass = 1.0f;
    bool centerOverride = false;
    b2Vec2 center{0.0f, 0.0f};
    bool hasMove = false;
    b2Vec2 moveTarget{0.0f, 0.0f};
    b2Joint* freezeJoint = nullptr;
    uint64_t userData = 0;
    // Slot indices rather than ids. CreateCollider adds an entry once its fixtures exist and
    // DestroyCollider removes it, so the entries name live colliders.
    std::vector<uint32_t> colliders;
    // Mirrors of the native body's type and enabled state, kept by ApplyType and SetSimulated.
    b2BodyType nativeType = b2_dynamicBody;
    bool enabled = true;
    // The transform the passes last saw of a simulated, non-static body.
    b2Transform seenXf{b2Vec2(0.0f, 0.0f), b2Rot(0.0f)};
};

// A live collider has one of two owners: a body slot named by body, or a private static body in
// ownBody. The number of fixtures depends on the shape: three for a capsule with a straight part,
// one per kept triangle of a triangulated polygon, one per kept segment of an edge or chain.
struct PhysicsWorld2D::ColliderSlot {
    uint32_t generation = 0;
    bool alive = false;
    uint32_t body = UINT32_MAX;  // UINT32_MAX: static, on ownBody
    b2Body* ownBody = nullptr;
    ColliderDef2D def;
    std::vector<b2Fixture*> fixtures;
    // Shape casts, overlap tests, bounds and trigger tests use this segment and radius in place of
    // the box and circles that make up the fixtures, so they meet one smooth outline.
    bool isCapsule = false;
    int capsuleCount = 0;  // 1: circle, 2: segment
    b2Vec2 capsule[2];
    float capsuleRadius = 0.0f;
    // Equals _stamp once the running query has dealt with this collider, which spares clearing a
    // visited set per query. It is written from const queries, so two queries on one world must
    // not run at the same time.
    mutable uint32_t stamp = 0;
    // Changed since the last step's passes (and listed in `_changedColliders`).
    bool changed = false;
    // The kinematic pass may take this collider's pairs over from the last step.
    bool kinematicReplayable = false;
};

// Box2D asks this object whether two fixtures may form a contact, and asks again after a fixture
// is refiltered. Box2D keeps a raw pointer to it and it keeps a reference to the world, so both
// must stay where they are for the life of the Box2D world.
class PhysicsWorld2D::ContactFilter final : public b2ContactFilter {
public:
    explicit ContactFilter(const PhysicsWorld2D& w) : _w(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return _w.ShouldCollideFixtures(a, b); }

private:
    const PhysicsWorld2D& _w;
};

// ---------------------------------------------------------------------------------------------

namespace {

constexpr std::size_t kReservedPairs = 256;
// Touching pairs a step keeps room for, per collider (ReserveSlots).
constexpr std::size_t kPairsPerCollider = 2;
// A Box2D manifold has at most two points, so this covers four touching fixture pairs of one
// collider pair before an event's list has to grow.
constexpr std::size_t kReservedPointsPerEvent = 8;

}  // namespace

PhysicsWorld2D::PhysicsWorld2D(const PhysicsSettings2D& settings) : _settings(settings) {
    _world = std::make_unique<b2World>(ToB2(settings.gravity));
    _filter = std::make_unique<ContactFilter>(*this);
    _world->SetContactFilter(_filter.get());
    // Forces are cleared after a step only when some were applied (see Step).
    _world->SetAutoClearForces(false);
    // A Box2D joint needs two bodies, so freeze joints and hinges to the world attach to this
    // static body. It has no fixtures and no slot, so no id reaches it.
    b2BodyDef anchor;
    anchor.type = b2_staticBody;
    _anchor = _world->CreateBody(&anchor);
    // One row of bits per layer with each bit set, so any two layers collide until
    // SetLayerCollision clears their bits.
    _layerMatrix.fill(kAllLayers);
    _bodies.emplace_back();     // index 0 unused: a zero index never names a live slot
    _colliders.emplace_back();
    _joints.emplace_back();
    // Step buffers sized ahead so a step in play reaches no new peak.
    _pairs.reserve(kReservedPairs);
    _nextPairs.reserve(kReservedPairs);
    _points.reserve(kReservedPairs);
    _nextPoints.reserve(kReservedPairs);
    _found.reserve(kReservedPairs * 2);
    _changedColliders.reserve(kReservedPairs);
    _movedColliders.reserve(kReservedPairs);
    _nearProxies.reserve(kReservedPairs);
    // Resized, not just reserved: the elements stay in place between steps and _eventCount tells
    // how many are current. That way the contact lists inside them keep their memory.
    _events.resize(kReservedPairs);
    for (ContactEvent2D& e : _events) e.contacts.reserve(kReservedPointsPerEvent);
}

// The Box2D world is torn down first, while the filter it points to and the slot tables still
// exist.
PhysicsWorld2D::~PhysicsWorld2D() { _world.reset(); }

Vector2 PhysicsWorld2D::gravity() const { return FromB2(_world->GetGravity()); }
void PhysicsWorld2D::SetGravity(Vector2 g) { _world->SetGravity(ToB2(g)); }

// Writes both halves so the matrix stays symmetric, because the collision tests read a single row.
// Turning off (3, 5) clears bit 5 of row 3 and bit 3 of row 5. Layers outside 0..31 are ignored.
void PhysicsWorld2D::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (collide) {
        _layerMatrix[a] |= 1u << b;
        _layerMatrix[b] |= 1u << a;
    } else {
        _layerMatrix[a] &= ~(1u << b);
        _layerMatrix[b] &= ~(1u << a);
    }
    // Contacts that Box2D already holds were admitted under the old matrix, so the fixtures
    // involved are refiltered to have them checked again. Nothing is marked changed here:
    // CollectChanges compares the whole matrix with the one it saw last.
    for (ColliderSlot& c : _colliders)
        if (c.alive && (c.def.layer == a || c.def.layer == b)) Refilter(c);
}

bool PhysicsWorld2D::GetLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (_layerMatrix[a] >> b) & 1u;
}

// --- slots -----------------------------------------------------------------------------------

PhysicsWorld2D::BodySlot* PhysicsWorld2D::Get(BodyId id) {
    // Index 0, an index past the table, a dead slot and a generation mismatch all give null. If
    // slot 4 is destroyed at generation 1 and reused at 2, the old id {4, 1} no longer resolves.
    // The pointer is into a vector, so it must not be kept across a call that can grow the table,
    // such as CreateBody.
    if (id.index == 0 || id.index >= _bodies.size()) return nullptr;
    BodySlot& b = _bodies[id.index];
    return b.alive && b.generation == id.generation ? &b : nullptr;
}
const PhysicsWorld2D::BodySlot* PhysicsWorld2D::Get(BodyId id) const {
    return const_cast<PhysicsWorld2D*>(this)->Get(id);
}
PhysicsWorld2D::ColliderSlot* PhysicsWorld2D::Get(ColliderId id) {
    if (id.index == 0 || id.index >= _colliders.size()) return nullptr;
    ColliderSlot& c = _colliders[id.index];
    return c.alive && c.generation == id.generation ? &c : nullptr;
}
const PhysicsWorld2D::ColliderSlot* PhysicsWorld2D::Get(ColliderId id) const {
    return const_cast<PhysicsWorld2D*>(this)->Get(id);
}

// A dead id yields the fallback instead of an error. The fallback's type is wrapped in
// type_identity_t and takes no part in deducing T, so a caller can pass a plain 0 where the lambda
// returns a uint64_t.
template <class F, class T>
T PhysicsWorld2D::ReadBody(BodyId id, std::type_identity_t<T> fallback, F&& read) const {
    const BodySlot* b = Get(id);
    return b != nullptr ? read(*b) : fallback;
}

template <class F, class T>
T PhysicsWorld2D::ReadCollider(ColliderId id, std::type_identity_t<T> fallback, F&& read) const {
    const ColliderSlot* c = Get(id);
    return c != nullptr ? read(*c) : fallback;
}

// The result says whether the id was live, not whether anything changed: SetVelocity on a
// FreezeAll body does nothing and still returns true.
template <class F>
bool PhysicsWorld2D::WithBody(BodyId id, F&& write) {
    BodySlot* b = Get(id);
    if (b == nullptr) return false;
    write(*b);
    return true;
}
// Uses the slot's current generation. Destroying a collider leaves the generation as it is until
// the slot is reused, so an id built from a freed slot still equals the old one, and callers that
// can meet dead slots must check alive as well.
ColliderId PhysicsWorld2D::IdOf(uint32_t index) const { return {index, _colliders[index].generation}; }

// Puts a collider on the list of those the next step looks at afresh instead of carrying their
// pairs over. The flag keeps it on the list once, however many calls touch it; BuildPairs clears
// flag and list together after its passes.
void PhysicsWorld2D::MarkChanged(uint32_t collider) {
    ColliderSlot& c = _colliders[collider];
    if (c.changed) return;
    c.changed = true;
    _changedColliders.push_back(collider);
}

void PhysicsWorld2D::MarkChanged(const BodySlot& b) {
    for (uint32_t ci : b.colliders) MarkChanged(ci);
}

bool PhysicsWorld2D::IsValid(BodyId id) const { return Get(id) != nullptr; }
bool PhysicsWorld2D::IsValid(ColliderId id) const { return Get(id) != nullptr; }

// Meant for live colliders. A destroyed static collider has a null ownBody and UINT32_MAX in body,
// which would index past the table, so alive has to be tested first, as IsActive does.
b2Body* PhysicsWorld2D::NativeBody(const ColliderSlot& c) const {
    return c.ownBody ? c.ownBody : _bodies[c.body].body;
}

bool PhysicsWorld2D::IsActive(const ColliderSlot& c) const {
    return c.alive && c.def.enabled && NativeBody(c)->IsEnabled();
}

// Works from the fixture alone and reads the slot table just when something is to be ignored,
// which keeps the common query path short. A disabled collider carries no layer bits and drops out
// at the first test. The generation is compared too, so an ignore id left from an earlier user of
// the slot excludes nothing.
bool PhysicsWorld2D::PassesFixture(b2Fixture* fixture, const QueryFilter2D& f) const {
    if ((f.layerMask & LayerBits(fixture)) == 0) return false;
    if (fixture->IsSensor() && !f.includeTriggers) return false;
    if (!f.ignore.valid()) return true;
    const auto ci = static_cast<uint32_t>(fixture->GetUserData().pointer - 1);
    return !(f.ignore.index == ci && f.ignore.generation == _colliders[ci].generation);
}

// Applies the rules of PassesFixture to the slot's own data. c must be an element of _colliders,
// because its index is worked out from its address.
bool PhysicsWorld2D::Passes(const ColliderSlot& c, const QueryFilter2D& f) const {
    if (!c.def.enabled || !((f.layerMask >> c.def.layer) & 1u)) return false;
    if (c.def.isTrigger && !f.includeTriggers) return false;
    return !(f.ignore.valid() && f.ignore.index == static_cast<uint32_t>(&c - _colliders.data()) &&
             f.ignore.generation == c.generation);
}

// Admits solid pairs alone. Trigger contacts are refused here because TriggerPass finds those
// overlaps by itself, including the ones with static and kinematic bodies. A tag of 0 means the
// fixture belongs to no collider.
bool PhysicsWorld2D::ShouldCollideFixtures(b2Fixture* a, b2Fixture* b) const {
    uintptr_t ia = a->GetUserData().pointer, ib = b->GetUserData().pointer;
    if (ia == 0 || ib == 0) return false;
    const ColliderSlot& ca = _colliders[ia - 1];
    const ColliderSlot& cb = _colliders[ib - 1];
    if (ca.def.isTrigger || cb.def.isTrigger || !ca.def.enabled || !cb.def.enabled) return false;
    return (_layerMatrix[ca.def.layer] >> cb.def.layer) & 1u;
}

// --- bodies ----------------------------------------------------------------------------------

namespace {

// Grows `v`'s room to at least `n`, doubling so that steps of one stay cheap.
template <class T>
void ReserveGeometric(std::vector<T>& v, std::size_t n) {
    if (n > v.capacity()) v.reserve(std::max(n, v.capacity() * 2));
}

// Adds lists of room `room` to `spare` until `made` slots and the spare lists reach `n`.
template <class T>
void MakeSpareLists(std::vector<std::vector<T>>& spare, std::size_t made, std::size_t n, std::size_t room) {
    if (made >= n) return;
    // Slots already made own their lists, so spares are needed just for the rest: with 10 slots
    // made, n at 16 and 2 spares in hand, 4 lists are added.
    ReserveGeometric(spare, n - made);
    while (made + spare.size() < n) {
        std::vector<T> list;
        list.reserve(room);
        spare.push_back(std::move(list));
    }
}

}  // namespace

// Takes totals, not increments, and does not shrink anything. The numbers are hints: going past
// them makes the vectors grow later. Growing here moves the slot tables, so slot pointers taken
// earlier become invalid.
void PhysicsWorld2D::ReserveSlots(std::size_t bodies, std::size_t colliders) {
    ReserveGeometric(_bodies, bodies);
    ReserveGeometric(_freeBodies, bodies);
    ReserveGeometric(_colliders, colliders);
    ReserveGeometric(_freeColliders, colliders);
    MakeSpareLists(_spareBodyLists, _bodies.size(), bodies, 4);
    MakeSpareLists(_spareFixtureLists, _colliders.size(), colliders, 4);
    // The step's lists: the changed and nearby colliders are at most all of them; pairs
    // by kPairsPerCollider, with two points per collision pair and an event per side.
    ReserveGeometric(_changedColliders, colliders);
    ReserveGeometric(_movedColliders, colliders);
    ReserveGeometric(_nearColliders, colliders);
    ReserveGeometric(_nearProxies, colliders);
    // For 100 colliders this gives room for at least 200 pairs, 400 points and 400 events, and 600
    // found entries, since a pair adds one entry for itself and one for each of its two points.
    const std::size_t pairs = colliders * kPairsPerCollider;
    ReserveGeometric(_pairs, pairs);
    ReserveGeometric(_nextPairs, pairs);
    ReserveGeometric(_points, pairs * 2);
    ReserveGeometric(_nextPoints, pairs * 2);
    ReserveGeometric(_found, pairs * 3);
    if (_events.size() < pairs * 2) {
        ReserveGeometric(_events, pairs * 2);
        while (_events.size() < _events.capacity()) _events.emplace_back().contacts.reserve(kReservedPointsPerEvent);
    }
    // Box2D takes its contacts from chunks it allocates as their blocks run out: take
    // blocks for that many contacts and give them back, so the chunks are there ahead.
    if (pairs > _contactRoom) {
        _contactRoom = std::max(pairs, _contactRoom * 2);
        b2BlockAllocator& blocks = *_world->GetContactManager().m_allocator;
        const auto live = static_cast<std::size_t>(std::max(0, _world->GetContactCount()));
        std::vector<void*> taken;
        taken.reserve(_contactRoom);
        // The blocks are held together before any goes back. Freeing each one right after taking
        // it would hand out the same block again and bring in no new chunk. Contacts that are
        // alive already occupy blocks, so counting starts from them.
        for (std::size_t i = live; i < _contactRoom; ++i) taken.push_back(blocks.Allocate(sizeof(b2Contact)));
        for (void* b : taken) blocks.Free(b, sizeof(b2Contact));
    }
}

BodyId PhysicsWorld2D::CreateBody(const BodyDef2D& def) {
    uint32_t index;
    if (!_freeBodies.empty()) {
        index = _freeBodies.back();
        _freeBodies.pop_back();
    } else {
        index = static_cast<uint32_t>(_bodies.size());
        _bodies.emplace_back();
        if (!_spareBodyLists.empty()) {
            _bodies.back().colliders = std::move(_spareBodyLists.back());
            _spareBodyLists.pop_back();
        }
    }
    BodySlot& s = _bodies[index];
    // Raising the generation is what makes ids from the slot's previous life fail. A wrapped
    // counter skips 0, since generation 0 means none.
    uint32_t gen = s.generation + 1;
    if (gen == 0) gen = 1;
    std::vector<uint32_t> colliders = std::move(s.colliders);  // a reused slot keeps its list's room
    colliders.clear();
    // A fresh value drops the mass and centre overrides, pending move and freeze joint left by the
    // slot's last user.
    s = BodySlot{};
    s.colliders = std::move(colliders);
    s.generation = gen;
    s.alive = true;
    s.type = def.type;
    s.constraints = def.constraints;
    s.fixedRotation = def.fixedRotation;
    s.userData = def.userData;

    b2BodyDef bd;
    // Created dynamic whatever def.type says. ApplyType then sets the native type, rotation lock,
    // freeze joint and mass through the same path that later changes use.
    bd.type = b2_dynamicBody;
    bd.position = ToB2(def.pose.position);
    bd.angle = def.pose.angle * kDegToRad;
    bd.linearVelocity = ToB2(def.velocity);
    bd.angularVelocity = def.angularVelocity * kDegToRad;
    bd.gravityScale = def.gravityScale;
    bd.linearDamping = def.linearDrag;
    bd.angularDamping = def.angularDrag;
    bd.enabled = def.simulated;
    bd.bullet = def.bullet;
    s.body = _world->CreateBody(&bd);
    s.enabled = def.simulated;
    ApplyType(s);
    return {index, gen};
}

bool PhysicsWorld2D::DestroyBody(BodyId id) {
    return WithBody(id, [&](BodySlot& b) {
        // Loops over a copy because DestroyCollider erases the entry from b.colliders. The
        // colliders go before the body, as their fixtures have to be destroyed on a body that
        // still exists.
        for (uint32_t ci : std::vector<uint32_t>(b.colliders)) DestroyCollider(IdOf(ci));
        // Box2D frees the native joints together with the body. Retiring the slots here keeps
        // DestroyJoint from being handed a pointer to a joint that is already gone.
        for (JointSlot& j : _joints) {
            if (j.alive && (j.a == id || j.b == id)) {
                j.alive = false;
                j.joint = nullptr;
            }
        }
        _world->DestroyBody(b.body);  // also destroys its joints
        b.alive = false;
        b.body = nullptr;
        b.freezeJoint = nullptr;
        b.colliders.clear();
        _freeBodies.push_back(id.index);
    });
}

// A connected id of generation 0 hinges the body to the world. A connected id that names a
// destroyed body makes the call fail instead of falling back to the world, and so does hinging a
// body to itself.
JointId PhysicsWorld2D::CreateHingeJoint(BodyId body, BodyId connected, Vector2 worldAnchor, bool collideConnected) {
    BodySlot* a = Get(body);
    BodySlot* c = connected.valid() ? Get(connected) : nullptr;
    if (a == nullptr || (connected.valid() && c == nullptr) || c == a) return {};
    // Takes the first dead slot after the dummy at index 0. Joints have no free list, so the cost
    // grows with the number of live ones.
    uint32_t index = 1;
    while (index < _joints.size() && _joints[index].alive) ++index;
    if (index == _joints.size()) _joints.emplace_back();
    JointSlot& j = _joints[index];
    uint32_t gen = j.generation + 1;
    if (gen == 0) gen = 1;
    b2RevoluteJointDef rd;
    rd.Initialize(c != nullptr ? c->body : _anchor, a->body, ToB2(worldAnchor));
    rd.collideConnected = collideConnected;
    j = JointSlot{gen, true, _world->CreateJoint(&rd), body, connected};
    return {index, gen};
}

bool PhysicsWorld2D::IsValid(JointId id) const {
    return id.index != 0 && id.index < _joints.size() && _joints[id.index].alive &&
           _joints[id.index].generation == id.generation;
}

bool PhysicsWorld2D::DestroyJoint(JointId id) {
    if (!IsValid(id)) return false;
    JointSlot& j = _joints[id.index];
    _world->DestroyJoint(j.joint);
    j.alive = false;
    j.joint = nullptr;
    return true;
}

// The one place where type and constraints become native settings, run at creation and whenever
// either changes. SetType comes first because the rest depends on the native type. ApplyMass comes
// last because SetType and SetFixedRotation let Box2D recompute the mass from the fixtures, which
// loses the overrides.
void PhysicsWorld2D::ApplyType(BodySlot& b) {
    b2BodyType t = b2_dynamicBody;
    if (b.type == BodyType2D::Static) t = b2_staticBody;
    else if (b.type == BodyType2D::Kinematic || b.constraints == BodyConstraints2D::FreezeAll)
        t = b2_kinematicBody;
    if (b.body->GetType() != t) b.body->SetType(t);
    b.nativeType = t;
    MarkChanged(b);
    // A kinematic body keeps travelling at whatever velocity it has, so a body frozen this way
    // must be stopped here. SetVelocity and SetAngularVelocity then leave it at rest.
    if (b.type == BodyType2D::Dynamic && b.constraints == BodyConstraints2D::FreezeAll) {
        b.body->SetLinearVelocity({0.0f, 0.0f});
        b.body->SetAngularVelocity(0.0f);
    }
    b.body->SetFixedRotation(b.fixedRotation || (b.constraints != BodyConstraints2D::None &&
                                                  b.constraints != BodyConstraints2D::FreezePosition));
    UpdateFreezeJoint(b);
    ApplyMass(b);
}

// Starts from the fixtures' own mass data, so repeated calls do not compound. Box2D gives the
// inertia about the body origin; it is moved to the centre of mass, scaled with the mass and moved
// back. With mass 2, centre (1, 0) and inertia 5, the part about the centre is 5 - 2 = 3; an
// override of 4 scales it to 6, and 6 + 4 = 10 is stored.
void PhysicsWorld2D::ApplyMass(BodySlot& b) {
    if (b.body->GetType() != b2_dynamicBody || (!b.massOverride && !b.centerOverride)) return;
    b.body->ResetMassData();
    b2MassData md;
    b.body->GetMassData(&md);
    float ic = md.I - md.mass * b2Dot(md.center, md.center);
    float m = b.massOverride ? b.mass : md.mass;
    // Without mass from the fixtures there is nothing to scale, and the division must not run, so
    // the inertia about the centre becomes 0.
    if (md.mass > 0.0f) ic *= m / md.mass;
    else ic = 0.0f;
    md.mass = m;
    if (b.centerOverride) md.center = b.center;
    md.I = std::max(ic, 0.0f) + m * b2Dot(md.center, md.center);
    b.body->SetMassData(&md);
}

// Holds a body by a joint to the world anchor, placed where the body stands now. The joint has to
// be rebuilt after a teleport or a change of constraints, since the old one would pull the body
// back to its old place. FreezePosition uses a revolute joint, which leaves the body free to turn.
void PhysicsWorld2D::UpdateFreezeJoint(BodySlot& b) {
    if (b.freezeJoint) {
        _world->DestroyJoint(b.freezeJoint);
        b.freezeJoint = nullptr;
    }
    if (b.constraints == BodyConstraints2D::FreezePosition) {
        b2RevoluteJointDef rd;
        rd.Initialize(_anchor, b.body, b.body->GetPosition());
        rd.collideConnected = false;
        b.freezeJoint = _world->CreateJoint(&rd);
        return;
    }
    if (b.constraints != BodyConstraints2D::FreezeXAndRotation) return;
    b2PrismaticJointDef jd;
    // The axis (0, 1) leaves just vertical sliding, and a prismatic joint also holds the angle the
    // body has at this moment.
    jd.Initialize(_anchor, b.body, b.body->GetPosition(), b2Vec2(0.0f, 1.0f));
    jd.collideConnected = false;
    b.freezeJoint = _world->CreateJoint(&jd);
}

// Reports the type that was asked for, so a dynamic body under FreezeAll still reads as Dynamic. A
// dead id reads as Static.
BodyType2D PhysicsWorld2D::bodyType(BodyId id) const {
    return ReadBody(id, BodyType2D::Static, [](const BodySlot& b) { return b.type; });
}
bool PhysicsWorld2D::SetBodyType(BodyId id, BodyType2D type) {
    return WithBody(id, [&](BodySlot& b) {
        b.type = type;
        ApplyType(b);
    });
}
bool PhysicsWorld2D::isSimulated(BodyId id) const {
    const BodySlot* b = Get(id);
    return b && b->body->IsEnabled();
}
// Box2D takes a disabled body out of the broad phase and drops its contacts. Marking the colliders
// makes the next step drop their trigger pairs as well. b.enabled has to follow the native flag,
// because Step and the kinematic pass read the mirror.
bool PhysicsWorld2D::SetSimulated(BodyId id, bool simulated) {
    return WithBody(id, [&](BodySlot& b) {
        b.body->SetEnabled(simulated);
        b.enabled = simulated;
        MarkChanged(b);
    });
}
Pose2D PhysicsWorld2D::pose(BodyId id) const {
    const BodySlot* b = Get(id);
    if (!b) return {};
    return {FromB2(b->body->GetPosition()), b->body->GetAngle() * kRadToDeg};
}
// A teleport: the velocity stays as it was. The explicit mark is needed for static and unsimulated
// bodies, which the transform comparison in Step passes over.
bool PhysicsWorld2D::SetPose(BodyId id, Pose2D p) {
    return WithBody(id, [&](BodySlot& b) {
        b.body->SetTransform(ToB2(p.position), p.angle * kDegToRad);
        b.body->SetAwake(true);
        if (b.freezeJoint) UpdateFreezeJoint(b);
        MarkChanged(b);
    });
}
Vector2 PhysicsWorld2D::velocity(BodyId id) const {
    return ReadBody(id, Vector2{}, [](const BodySlot& b) { return FromB2(b.body->GetLinearVelocity()); });
}
bool PhysicsWorld2D::SetVelocity(BodyId id, Vector2 v) {
    return WithBody(id, [&](BodySlot& b) {
        // Lets through just what the constraint allows: under FreezeXAndRotation a velocity of (3,
        // 4) becomes (0, 4), and a pinned body gets (0, 0).
        if (b.constraints == BodyConstraints2D::FreezeAll) return;
        if (b.constraints == BodyConstraints2D::FreezePosition) v = {};
        if (b.constraints == BodyConstraints2D::FreezeXAndRotation) v.x = 0.0f;
        b.body->SetLinearVelocity(ToB2(v));
    });
}
float PhysicsWorld2D::angularVelocity(BodyId id) const {
    return ReadBody(id, 0.0f, [](const BodySlot& b) { return b.body->GetAngularVelocity() * kRadToDeg; });
}
bool PhysicsWorld2D::SetAngularVelocity(BodyId id, float deg) {
    return WithBody(id, [&](BodySlot& b) {
        // A pinned body still turns; the other constraints freeze its rotation.
        if (b.constraints == BodyConstraints2D::None || b.constraints == BodyConstraints2D::FreezePosition)
            b.body->SetAngularVelocity(deg * kDegToRad);
    });
}
float PhysicsWorld2D::gravityScale(BodyId id) const {
    return ReadBody(id, 0.0f, [](const BodySlot& b) { return b.body->GetGravityScale(); });
}
bool PhysicsWorld2D::SetGravityScale(BodyId id, float s) {
    return WithBody(id, [&](BodySlot& b) {
        b.body->SetGravityScale(s);
        // A sleeping body is not integrated, so without waking it the new scale would not show
        // until something else disturbed it.
        b.body->SetAwake(true);
    });
}
float PhysicsWorld2D::linearDrag(BodyId id) const {
    return ReadBody(id, 0.0f, [](const BodySlot& b) { return b.body->GetLinearDamping(); });
}
bool PhysicsWorld2D::SetLinearDrag(BodyId id, float d) {
    return WithBody(id, [&](BodySlot& b) { b.body->SetLinearDamping(d); });
}
float PhysicsWorld2D::angularDrag(BodyId id) const {
    return ReadBody(id, 0.0f, [](const BodySlot& b) { return b.body->GetAngularDamping(); });
}
bool PhysicsWorld2D::SetAngularDrag(BodyId id, float d) {
    return WithBody(id, [&](BodySlot& b) { b.body->SetAngularDamping(d); });
}
float PhysicsWorld2D::mass(BodyId id) const {
    const BodySlot* b = Get(id);
    if (!b) return 0.0f;
    // Box2D holds no mass for a body that is not dynamic, so the override is reported if there is
    // one. It takes effect once the body becomes dynamic, when ApplyType calls ApplyMass.
    if (b->body->GetType() != b2_dynamicBody) return b->massOverride ? b->mass : 0.0f;
    return b->body->GetMass();
}
bool PhysicsWorld2D::SetMass(BodyId id, float m) {
    BodySlot* b = Get(id);
    // The negated comparison turns away NaN along with zero and negative masses. Once set, the
    // override holds through changes of shape, density and type.
    if (!b || !(m > 0.0f)) return false;
    b->massOverride = true;
    b->mass = m;
    ApplyMass(*b);
    return true;
}
Vector2 PhysicsWorld2D::worldCenterOfMass(BodyId id) const {
    return ReadBody(id, Vector2{}, [](const BodySlot& b) { return FromB2(b.body->GetWorldCenter()); });
}
Vector2 PhysicsWorld2D::localCenterOfMass(BodyId id) const {
    return ReadBody(id, Vector2{}, [](const BodySlot& b) { return FromB2(b.body->GetLocalCenter()); });
}
bool PhysicsWorld2D::SetLocalCenterOfMass(BodyId id, Vector2 local) {
    return WithBody(id, [&](BodySlot& b) {
        // From here on, adding or removing colliders no longer shifts the centre of mass; it stays
        // at this point of the body frame.
        b.centerOverride = true;
        b.center = ToB2(local);
        ApplyMass(b);
    });
}
BodyConstraints2D PhysicsWorld2D::constraints(BodyId id) const {
    return ReadBody(id, BodyConstraints2D::None, [](const BodySlot& b) { return b.constraints; });
}
bool PhysicsWorld2D::SetConstraints(BodyId id, BodyConstraints2D c) {
    return WithBody(id, [&](BodySlot& b) {
        b.constraints = c;
        ApplyType(b);
    });
}
bool PhysicsWorld2D::ApplyForce(BodyId id, Vector2 f) {
    return WithBody(id, [&](BodySlot& b) {
        b.body->ApplyForceToCenter(ToB2(f), true);
        // Automatic clearing is switched off in the constructor, so a force stays on the body
        // until Step clears it. Without this flag it would act again on each following step.
        _forcesApplied = true;
    });
}
bool PhysicsWorld2D::ApplyForceAtPoint(BodyId id, Vector2 f, Vector2 p) {
    return WithBody(id, [&](BodySlot& b) {
        b.body->ApplyForce(ToB2(f), ToB2(p), true);
        _forcesApplied = true;
    });
}
// Impulses change the velocity at once and leave nothing to clear, so they do not set
// _forcesApplied.
bool PhysicsWorld2D::ApplyImpulse(BodyId id, Vector2 i) {
    return WithBody(id, [&](BodySlot& b) { b.body->ApplyLinearImpulseToCenter(ToB2(i), true); });
}
bool PhysicsWorld2D::ApplyImpulseAtPoint(BodyId id, Vector2 i, Vector2 p) {
    return WithBody(id, [&](BodySlot& b) { b.body->ApplyLinearImpulse(ToB2(i), ToB2(p), true); });
}
bool PhysicsWorld2D::ApplyTorque(BodyId id, float t) {
    return WithBody(id, [&](BodySlot& b) {
        b.body->ApplyTorque(t, true);
        _forcesApplied = true;
    });
}
// Just records the target; the next Step carries it out. A second call before that step replaces
// the first target.
bool PhysicsWorld2D::MovePosition(BodyId id, Vector2 target) {
    return WithBody(id, [&](BodySlot& b) {
        b.hasMove = true;
        b.moveTarget = ToB2(target);
    });
}
uint64_t PhysicsWorld2D::userData(BodyId id) const {
    return ReadBody(id, 0, [](const BodySlot& b) { return b.userData; });
}

// --- colliders -------------------------------------------------------------------------------

ColliderId PhysicsWorld2D::CreateCollider(BodyId bodyId, const ColliderDef2D& def, Pose2D pose) {
    // An all-zero id asks for a free-standing static collider at pose. A live id attaches the
    // collider to that body, and pose is then not used. Any other id, such as one of a destroyed
    // body, fails.
    BodySlot* b = nullptr;
    if (bodyId.valid() || bodyId.index != 0) {
        b = Get(bodyId);
        if (!b) return {};
    }
    if (def.layer < 0 || def.layer > 31) return {};
    uint32_t index;
    if (!_freeColliders.empty()) {
        index = _freeColliders.back();
        _freeColliders.pop_back();
    } else {
        index = static_cast<uint32_t>(_colliders.size());
        _colliders.emplace_back();
        if (!_spareFixtureLists.empty()) {
            _colliders.back().fixtures = std::move(_spareFixtureLists.back());
            _spareFixtureLists.pop_back();
        }
    }
    ColliderSlot& c = _colliders[index];
    uint32_t gen = c.generation + 1;
    if (gen == 0) gen = 1;
    std::vector<b2Fixture*> fixtures = std::move(c.fixtures);  // a reused slot keeps its list's room
    fixtures.clear();
    const bool listed = c.changed;  // a slot freed since the last step is listed already
    c = ColliderSlot{};
    c.fixtures = std::move(fixtures);
    c.changed = listed;
    c.generation = gen;
    c.alive = true;
    c.def = def;
    if (b) {
        c.body = bodyId.index;
    } else {
        // Each free-standing collider gets a static body of its own, so SetColliderPose can move
        // one without moving others.
        b2BodyDef bd;
        bd.type = b2_staticBody;
        bd.position = ToB2(pose.position);
        bd.angle = pose.angle * kDegToRad;
        c.ownBody = _world->CreateBody(&bd);
    }
    BuildFixtures(c, index);
    // No fixtures means the definition was unusable, for example a size of 0 or segments that are
    // all too short. The slot returns to the free list and keeps its raised generation; its entry
    // in the changed list is passed over by CollectChanges because the slot is dead.
    if (c.fixtures.empty()) {
        if (c.ownBody) _world->DestroyBody(c.ownBody);
        c.alive = false;
        c.ownBody = nullptr;
        _freeColliders.push_back(index);
        return {};
    }
    if (b) {
        b->colliders.push_back(index);
        // Adding a fixture lets Box2D recompute the body's mass, so an override has to be applied
        // again.
        ApplyMass(*b);
    }
    return {index, gen};
}

// Creates the fixtures for c.def on the collider's native body, which must exist by now. A
// definition that cannot be built leaves c.fixtures empty, and callers take that as failure.
void PhysicsWorld2D::BuildFixtures(ColliderSlot& c, uint32_t index) {
    MarkChanged(index);
    const ColliderDef2D& d = c.def;
    b2Body* body = NativeBody(c);
    b2FixtureDef fd;
    fd.friction = d.material.friction;
    fd.restitution = d.material.bounciness;
    fd.density = d.density;
    fd.isSensor = d.isTrigger;
    // Shifted by one so that 0 stays free to mean a fixture without a collider; readers subtract
    // the one again.
    fd.userData.pointer = index + 1;
    fd.filter = LayerFilter(d);
    b2Vec2 off = ToB2(d.offset);
    auto add = [&](const b2Shape& s, float densityScale = 1.0f) {
        fd.shape = &s;
        fd.density = d.density * densityScale;
        c.fixtures.push_back(body->CreateFixture(&fd));
        ReserveGeometric(_triggerShapes, c.fixtures.size());  // the trigger pass lists one collider's
    };
    c.isCapsule = false;
    switch (d.shape) {
    case ShapeKind2D::Box: {
        // Written as a negation so that a NaN size is turned away too.
        if (!(d.size.x > 0.0f && d.size.y > 0.0f)) return;
        b2PolygonShape s;
        s.SetAsBox(d.size.x * 0.5f, d.size.y * 0.5f, off, 0.0f);
        add(s);
        break;
    }
    case ShapeKind2D::Circle: {
        if (!(d.radius > 0.0f)) return;
        b2CircleShape s;
        s.m_p = off;
        s.m_radius = d.radius;
        add(s);
        break;
    }
    case ShapeKind2D::Capsule: {
        bool vertical = d.direction == CapsuleDirection2D::Vertical;
        // A vertical capsule of size (1, 3) gives r 0.5 and half 1.0: end circles at 1 above and
        // below the offset with a 1 by 2 box between them. A size no longer than it is wide gives
        // half 0 and becomes a single circle.
        float r = (vertical ? d.size.x : d.size.y) * 0.5f;
        float half = std::max(0.0f, (vertical ? d.size.y : d.size.x) * 0.5f - r);
        if (!(r > b2_linearSlop)) return;
        c.isCapsule = true;
        c.capsuleRadius = r;
        b2Vec2 axis = vertical ? b2Vec2(0.0f, half) : b2Vec2(half, 0.0f);
        if (half > b2_linearSlop) {
            c.capsuleCount = 2;
            c.capsule[0] = off - axis;
            c.capsule[1] = off + axis;
            b2PolygonShape box;
            box.SetAsBox(vertical ? r : half, vertical ? half : r, off, 0.0f);
            // The box has to be the first fixture: SetDensity gives full density to index 0 of a
            // capsule and half to the rest.
            add(box);
            // Each end circle overlaps the box by half its area: half density keeps the mass right.
            for (const b2Vec2& p : c.capsule) {
                b2CircleShape cs;
                cs.m_p = p;
                cs.m_radius = r;
                add(cs, 0.5f);
            }
        } else {
            c.capsuleCount = 1;
            c.capsule[0] = off;
            b2CircleShape cs;
            cs.m_p = off;
            cs.m_radius = r;
            add(cs);
        }
        break;
    }
    case ShapeKind2D::Polygon: {
        std::vector<b2Vec2> p;
        for (Vector2 v : d.points) p.push_back(ToB2(v) + off);
        if (p.size() < 3) return;
        // Sums twice the signed area. A negative sum means clockwise points, which are reversed so
        // the steps below get counter-clockwise order: (0,0), (0,1), (1,1), (1,0) sums to -2 and
        // is turned round.
        float area = 0.0f;
        for (size_t i = 0; i < p.size(); ++i) area += b2Cross(p[i], p[(i + 1) % p.size()]);
        if (area < 0.0f) std::reverse(p.begin(), p.end());
        if (polygon_outline::IsCleanConvex(p)) {
            b2PolygonShape s;
            s.Set(p.data(), static_cast<int32>(p.size()));
            add(s);
        } else {
            for (const auto& t : polygon_outline::Triangulate(p)) {
                // Rejected triangles are left out. If none remains, the collider has no fixtures
                // and the whole definition counts as bad.
                if (!polygon_outline::CleanTriangle(t)) continue;
                b2PolygonShape s;
                s.Set(t.data(), 3);
                add(s);
            }
        }
        break;
    }
    case ShapeKind2D::Edge:
    case ShapeKind2D::Chain: {
        size_t n = d.points.size();
        if (n < 2) return;
        // A chain of three or more points also gets the segment from the last point back to the
        // first, so 4 points make 4 segments where an edge makes 3. With two points the closing
        // segment would repeat the first one, so there is just one.
        size_t segs = (d.shape == ShapeKind2D::Chain && n > 2) ? n : n - 1;
        for (size_t i = 0; i < segs; ++i) {
            b2Vec2 a = ToB2(d.points[i]) + off, e = ToB2(d.points[(i + 1) % n]) + off;
            // Segments no longer than Box2D's slop are left out; the points on either side keep
            // their own segments.
            if (b2DistanceSquared(a, e) <= b2_linearSlop * b2_linearSlop) continue;
            b2EdgeShape s;
            s.SetTwoSided(a, e);
            add(s);
        }
        break;
    }
    }
}

// Leaves the slot alive with no fixtures, so SetShape can build new ones. Destroying fixtures lets
// Box2D recompute the body's mass, which is why callers finish with ApplyMass.
void PhysicsWorld2D::DestroyFixtures(ColliderSlot& c) {
    b2Body* body = NativeBody(c);
    for (b2Fixture* f : c.fixtures) body->DestroyFixture(f);
    c.fixtures.clear();
    MarkChanged(static_cast<uint32_t>(&c - _colliders.data()));
}

bool PhysicsWorld2D::DestroyCollider(ColliderId id) {
    ColliderSlot* c = Get(id);
    if (!c) return false;
    // Destroying a private body takes its fixtures along. On a shared body the fixtures go one by
    // one, and the body's index list and mass have to be brought up to date.
    if (c->ownBody) {
        _world->DestroyBody(c->ownBody);
        c->ownBody = nullptr;
    } else {
        BodySlot& b = _bodies[c->body];
        DestroyFixtures(*c);
        std::erase(b.colliders, id.index);
        ApplyMass(b);
    }
    c->fixtures.clear();
    c->alive = false;
    // The mark keeps the trigger pass from carrying over the dead collider's pairs. It also
    // survives reuse of the slot before the next step, where CreateCollider preserves it.
    MarkChanged(id.index);
    _freeColliders.push_back(id.index);
    return true;
}

// Takes just the geometry from def; layer, trigger flag, enabled state, material, density and user
// data stay those of the collider. On false the old shape is back in place, though on newly
// created fixtures.
bool PhysicsWorld2D::SetShape(ColliderId id, const ColliderDef2D& def) {
    ColliderSlot* c = Get(id);
    if (!c) return false;
    ColliderDef2D old = c->def;
    DestroyFixtures(*c);
    c->def.shape = def.shape;
    c->def.size = def.size;
    c->def.radius = def.radius;
    c->def.offset = def.offset;
    c->def.direction = def.direction;
    c->def.points = def.points;
    BuildFixtures(*c, id.index);
    bool ok = !c->fixtures.empty();
    if (!ok) {  // keep the old shape on a bad definition
        c->def = old;
        BuildFixtures(*c, id.index);
    }
    if (!c->ownBody) ApplyMass(_bodies[c->body]);
    return ok;
}

bool PhysicsWorld2D::SetColliderPose(ColliderId id, Pose2D p) {
    ColliderSlot* c = Get(id);
    // Just a free-standing collider can be placed this way. One attached to a body follows that
    // body, so the call fails for it.
    if (!c || !c->ownBody) return false;
    c->ownBody->SetTransform(ToB2(p.position), p.angle * kDegToRad);
    MarkChanged(id.index);
    return true;
}

// The filter values themselves serve the queries; setting them also makes Box2D put existing
// contacts before ShouldCollideFixtures again. Marking the collider changed is left to the caller.
void PhysicsWorld2D::Refilter(ColliderSlot& c) {
    const b2Filter filter = LayerFilter(c.def);
    for (b2Fixture* f : c.fixtures) f->SetFilterData(filter);  // refilters the fixture's contacts
}

BodyId PhysicsWorld2D::body(ColliderId id) const {
    const ColliderSlot* c = Get(id);
    if (!c || c->ownBody) return {};
    return {c->body, _bodies[c->body].generation};
}
int PhysicsWorld2D::layer(ColliderId id) const {
    return ReadCollider(id, -1, [](const ColliderSlot& c) { return c.def.layer; });
}
bool PhysicsWorld2D::SetLayer(ColliderId id, int l) {
    ColliderSlot* c = Get(id);
    if (!c || l < 0 || l > 31) return false;
    c->def.layer = l;
    Refilter(*c);
    MarkChanged(id.index);
    return true;
}
bool PhysicsWorld2D::isTrigger(ColliderId id) const {
    const ColliderSlot* c = Get(id);
    return c && c->def.isTrigger;
}
bool PhysicsWorld2D::SetTrigger(ColliderId id, bool t) {
    ColliderSlot* c = Get(id);
    if (!c) return false;
    if (c->def.isTrigger == t) return true;
    c->def.isTrigger = t;
    // The sensor flag has to match def.isTrigger, because PassesFixture and TriggerPass read it
    // from the fixture. The refilter that follows lets the solver drop contacts a trigger may not
    // have, or form those a solid collider now may.
    for (b2Fixture* f : c->fixtures) f->SetSensor(t);
    Refilter(*c);
    MarkChanged(id.index);
    return true;
}
bool PhysicsWorld2D::isEnabled(ColliderId id) const {
    const ColliderSlot* c = Get(id);
    return c && c->def.enabled;
}
bool PhysicsWorld2D::SetEnabled(ColliderId id, bool e) {
    ColliderSlot* c = Get(id);
    if (!c) return false;
    if (c->def.enabled == e) return true;
    c->def.enabled = e;
    Refilter(*c);
    MarkChanged(id.index);
    return true;
}
PhysicsMaterial2D PhysicsWorld2D::material(ColliderId id) const {
    return ReadCollider(id, PhysicsMaterial2D{}, [](const ColliderSlot& c) { return c.def.material; });
}
bool PhysicsWorld2D::SetMaterial(ColliderId id, PhysicsMaterial2D m) {
    ColliderSlot* c = Get(id);
    if (!c) return false;
    c->def.material = m;
    for (b2Fixture* f : c->fixtures) {
        f->SetFriction(m.friction);
        f->SetRestitution(m.bounciness);
    }
    // Box2D mixes friction and restitution into a contact when the contact is created, so live
    // contacts would keep the old values. The walk covers the whole body, including contacts of
    // its other colliders, for which the mix comes out unchanged.
    for (b2ContactEdge* e = NativeBody(*c)->GetContactList(); e; e = e->next) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
    }
    return true;
}
bool PhysicsWorld2D::SetDensity(ColliderId id, float density) {
    ColliderSlot* c = Get(id);
    if (!c || density < 0.0f) return false;
    c->def.density = density;
    // Mirrors BuildFixtures: index 0 of a capsule is its box or its single circle, and later
    // fixtures are the end circles at half density.
    for (size_t i = 0; i < c->fixtures.size(); ++i)
        c->fixtures[i]->SetDensity(c->isCapsule && i > 0 ? density * 0.5f : density);
    // Changing a fixture's density does not touch the body's mass in Box2D, so it is recomputed
    // here and an override is then put back.
    NativeBody(*c)->ResetMassData();
    if (!c->ownBody) ApplyMass(_bodies[c->body]);
    return true;
}
Aabb2D PhysicsWorld2D::bounds(ColliderId id) const {
    const ColliderSlot* c = Get(id);
    if (!c) return {};
    Shape s;
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    if (c->isCapsule) {
        ShapesOf(*c, &s, 1);
        box = s.Aabb();
    } else {
        // The first fixture's box replaces the zero box instead of being merged with it; merging
        // would stretch the result to the world origin.
        bool first = true;
        for (b2Fixture* f : c->fixtures) {
            if (!ShapeOfFixture(f, s)) continue;
            if (first) box = s.Aabb();
            else box.Combine(s.Aabb());
            first = false;
        }
    }
    return {FromB2(box.lowerBound), FromB2(box.upperBound)};
}
uint64_t PhysicsWorld2D::userData(ColliderId id) const {
    return ReadCollider(id, 0, [](const ColliderSlot& c) { return c.def.userData; });
}

bool PhysicsWorld2D::IsTouching(ColliderId a, ColliderId b) const {
    if (!Get(a) || !Get(b) || a == b) return false;
    // Looks in the pairs of the last Step, so moves made since then do not show. Kind 0 is a
    // trigger pair and kind 1 a solid one, and a key holds the smaller id first, so the argument
    // order does not matter.
    PairKey k{0, std::min(a, b), std::max(a, b)};
    if (FindPair(k) != nullptr) return true;
    k.kind = 1;
    return FindPair(k) != nullptr;
}

// A binary search, which relies on _pairs staying sorted by key as BuildPairs leaves it. The
// pointer holds until the next Step replaces the list.
const PhysicsWorld2D::Pair* PhysicsWorld2D::FindPair(const PairKey& key) const {
    auto it = std::lower_bound(_pairs.begin(), _pairs.end(), key,
                               [](const Pair& p, const PairKey& k) { return p.key < k; });
    return it != _pairs.end() && it->key == key ? &*it : nullptr;
}

bool PhysicsWorld2D::IsTouchingLayers(ColliderId id, uint32_t mask) const {
    if (!Get(id)) return false;
    // Counts trigger and solid pairs alike, scanning the last step's list. The other collider is
    // judged by the layer it has now and passed over if it has been destroyed since.
    for (const Pair& pair : _pairs) {
        const PairKey& k = pair.key;
        ColliderId other;
        if (k.lo == id) other = k.hi;
        else if (k.hi == id) other = k.lo;
        else continue;
        const ColliderSlot* o = Get(other);
        if (o && ((mask >> o->def.layer) & 1u)) return true;
    }
    return false;
}

// --- query shapes ----------------------------------------------------------------------------

bool PhysicsWorld2D::ShapeOfFixture(const b2Fixture* f, Shape& out) const {
    out.xf = f->GetBody()->GetTransform();
    const b2Shape* s = f->GetShape();
    switch (s->GetType()) {
    case b2Shape::e_circle: {
        auto* c = static_cast<const b2CircleShape*>(s);
        out.v[0] = c->m_p;
        out.count = 1;
        out.radius = c->m_radius;
        return true;
    }
    case b2Shape::e_polygon: {
        auto* p = static_cast<const b2PolygonShape*>(s);
        for (int i = 0; i < p->m_count; ++i) out.v[i] = p->m_vertices[i];
        out.count = p->m_count;
        // Box2D gives polygons and edges a thin skin radius. It is left out here, so queries
        // measure against the outline as defined.
        out.radius = 0.0f;
        return true;
    }
    case b2Shape::e_edge: {
        auto* e = static_cast<const b2EdgeShape*>(s);
        out.v[0] = e->m_vertex1;
        out.v[1] = e->m_vertex2;
        out.count = 2;
        out.radius = 0.0f;
        return true;
    }
    default:
        return false;
    }
}

// A capsule always fills one entry without looking at max, so out needs room for at least one. For
// other shapes, fixtures beyond max are left out. When a capsule is a single circle its second
// point is copied too, but count keeps it out of use.
int PhysicsWorld2D::ShapesOf(const ColliderSlot& c, Shape* out, int max) const {
    if (c.isCapsule) {
        out[0].xf = NativeBody(c)->GetTransform();
        out[0].count = c.capsuleCount;
        out[0].v[0] = c.capsule[0];
        out[0].v[1] = c.capsule[1];
        out[0].radius = c.capsuleRadius;
        return 1;
    }
    int n = 0;
    for (b2Fixture* f : c.fixtures) {
        if (n == max) break;
        if (ShapeOfFixture(f, out[n])) ++n;
    }
    return n;
}

namespace {

// t is the distance travelled along the unit direction, and normal points from the target toward
// the caster.
struct CastPairResult {
    float t = 0.0f;
    b2Vec2 point;
    b2Vec2 normal;
};

// The distance query between two shapes' cores, where they stand.
template <class ShapeT>
b2DistanceInput CoreDistanceInput(const ShapeT& a, const ShapeT& b) {
    b2DistanceInput in;
    // Radii are kept out of the query so the caller can tell rounded outlines that overlap from
    // cores that intersect. The proxies point at the shapes' own points, so both shapes must
    // outlive the returned input.
    in.proxyA.Set(a.v, a.count, 0.0f);
    in.proxyB.Set(b.v, b.count, 0.0f);
    in.transformA = a.xf;
    in.transformB = b.xf;
    in.useRadii = false;
    return in;
}

// Whether two shapes (cores plus radii) overlap where they stand.
template <class ShapeT>
bool ShapesOverlap(const ShapeT& a, const ShapeT& b) {
    const b2DistanceInput in = CoreDistanceInput(a, b);
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return Overlapping(out, a.radius + b.radius);
}

// Sweeps `caster` along unit `d` against the fixed `target` by conservative advancement on
// the true (rounded) shapes. The gap is convex in the travel, so a step of gap / closing
// speed never passes the contact.
template <class ShapeT>
bool CastPair(const ShapeT& target, const ShapeT& caster, b2Vec2 d, float maxT, CastPairResult& r) {
    // A circle of radius 0.5 at x = 0 cast along +x at a wall face at x = 3 has a gap of 2.5 and a
    // closing speed of 1. The first step moves it by 2.5, the second finds a gap of 0, and the hit
    // is at 2.5.
    b2DistanceInput in = CoreDistanceInput(target, caster);
    const float rsum = target.radius + caster.radius;
    // An empty cache makes the first distance query start from scratch. Later rounds reuse the
    // simplex it holds, as the caster has merely slid along.
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    float t = 0.0f;
    b2Vec2 n = -d;
    for (int iter = 0; iter < kMaxCastIterations; ++iter) {
        in.transformB.p = caster.xf.p + t * d;
        b2Distance(&out, &cache, &in);
        const float gap = out.distance - rsum;
        const bool separated = out.distance >= kCoreContact;
        // With intersecting cores the two closest points coincide and give no direction, so n
        // keeps its last value, at first the reversed travel.
        if (separated) n = (1.0f / out.distance) * (out.pointB - out.pointA);
        if (iter == 0) {
            // A caster that starts more than the surface tolerance deep hits at distance 0
            // whichever way it moves. If even the cores meet there is no surface point to report,
            // so the caster's own position and the reversed direction stand in.
            if (!separated || gap < -kPhysicsSurfaceTolerance) {  // already overlapping
                r.t = 0.0f;
                r.normal = separated ? n : -d;
                r.point = separated ? out.pointA + target.radius * n : caster.xf.p;
                return true;
            }
            if (gap <= kCastTolerance) {  // touching: a hit only when moving into it
                // Lets a shape slide along what it rests on. On flat ground n points up: a
                // sideways cast has a closing speed of 0 and ignores the ground, while a downward
                // cast has 1 and hits at distance 0.
                if (-b2Dot(n, d) <= kEnterSlope) return false;
                r.t = 0.0f;
                r.normal = n;
                r.point = out.pointA + target.radius * n;
                return true;
            }
        } else if (gap <= kCastTolerance) {
            break;
        }
        // How fast the gap shrinks per unit of travel. Since the gap is convex along the path, one
        // that is not shrinking now will not shrink later, so the cast misses this target.
        const float rate = -b2Dot(n, d);
        if (rate <= 1e-6f) return false;
        t += gap / rate;
        // Strictly greater, so a target at the same distance as the best hit so far still gets
        // through and ShapeCast can settle the tie.
        if (t > maxT) return false;
    }
    r.t = t;
    r.normal = n;
    r.point = out.pointA + target.radius * n;
    return true;
}

}  // namespace

RaycastHit2D PhysicsWorld2D::ShapeCast(const Shape& caster, Vector2 direction, float distance,
                                       const QueryFilter2D& filter) const {
    RaycastHit2D hit;
    const float len2 = direction.x * direction.x + direction.y * direction.y;
    const float len = len2 == 1.0f ? 1.0f : std::sqrt(len2);
    // A direction of any length is accepted and normalised below. A near-zero direction, a
    // distance of 0 or less, or NaN in either gives a miss.
    if (!(len > 1e-6f) || !(distance > 0.0f)) return hit;
    const bool infinite = !(distance < kPhysicsInfiniteDistance);
    const float maxT = infinite ? kPhysicsInfiniteDistance : distance;
    const b2Vec2 d = len2 == 1.0f ? b2Vec2(direction.x, direction.y) : b2Vec2(direction.x / len, direction.y / len);
    b2AABB box = caster.Aabb();
    Shape moved = caster;
    // The caster moves in a straight line without turning, so the boxes at the start and the end
    // together cover the whole sweep.
    moved.xf.p += maxT * d;
    box.Combine(moved.Aabb());

    // A new value per query makes the marks of earlier queries stale at once. It matters for
    // capsules, whose fixtures all stand for one rounded shape that needs a single test. Other
    // colliders have each fixture tested, since any of them may be the nearest.
    const uint32_t stamp = ++_stamp;
    bool found = false;
    CastPairResult best;
    uint32_t bestIndex = 0;
    auto q = MakeQuery([&](b2Fixture* f) {
        if (!PassesFixture(f, filter)) return true;
        uint32_t ci = static_cast<uint32_t>(f->GetUserData().pointer - 1);
        const ColliderSlot& c = _colliders[ci];
        Shape target;
        if (c.isCapsule) {
            if (c.stamp == stamp) return true;
            c.stamp = stamp;
            ShapesOf(c, &target, 1);
        } else if (!ShapeOfFixture(f, target)) {
            return true;
        }
        CastPairResult r;
        // The best distance so far limits the next cast, so farther targets are given up early.
        // Equal distances go to the lower slot index, so the result does not hang on the tree's
        // order.
        if (CastPair(target, caster, d, found ? best.t : maxT, r)) {
            if (!found || r.t < best.t || (r.t == best.t && ci < bestIndex)) {
                found = true;
                best = r;
                bestIndex = ci;
            }
        }
        return true;
    });
    _world->QueryAABB(&q, box);
    if (!found) return hit;
    hit.collider = IdOf(bestIndex);
    hit.userData = _colliders[bestIndex].def.userData;
    hit.point = FromB2(best.point);
    hit.normal = FromB2(best.normal);
    hit.distance = best.t;
    hit.fraction = infinite ? 0.0f : best.t / distance;
    return hit;
}

namespace {

// Signed depth of p inside a fixture's solid (negative outside: for a polygon only some
// negative value) and, for a point on the surface (depth within the surface tolerance),
// whether direction d goes inward; `normal` is the surface normal it crosses.
struct InsideTest {
    float depth = -1.0f;
    bool entering = false;
    b2Vec2 normal{0.0f, 0.0f};
};

// Needed because Box2D's own ray cast reports no hit for a ray that starts inside a solid. Edges
// have no inside and keep the default depth of -1, so they go on to the ordinary cast.
InsideTest TestInside(const b2Fixture* f, const b2Vec2& p, const b2Vec2& d) {
    InsideTest r;
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* s = f->GetShape();
    if (s->GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(s);
        b2Vec2 center = b2Mul(xf, c->m_p);
        b2Vec2 rel = p - center;
        float len = rel.Length();
        // For a circle of radius 1, an origin 0.998 from the centre has a depth of 0.002, which
        // counts as on the surface. At the centre itself no outward direction exists, and the
        // normal stays zero.
        r.depth = c->m_radius - len;
        if (len > 1e-6f) {
            r.normal = (1.0f / len) * rel;
            r.entering = b2Dot(d, r.normal) < -kEnterSlope;
        }
        return r;
    }
    if (s->GetType() != b2Shape::e_polygon) return r;
    auto* poly = static_cast<const b2PolygonShape*>(s);
    b2Vec2 lp = b2MulT(xf, p);
    b2Vec2 ld = b2MulT(xf.q, d);
    float maxSep = -b2_maxFloat;
    for (int i = 0; i < poly->m_count; ++i) {
        const float sep = b2Dot(poly->m_normals[i], lp - poly->m_vertices[i]);
        if (sep > 0.0f) {  // outside: the caller needs no more
            r.depth = -sep;
            return r;
        }
        maxSep = std::max(maxSep, sep);
    }
    // Inside a convex polygon the largest separation belongs to the nearest edge. In a box
    // reaching from -1 to 1 on both axes, the point (0.9, 0) has separations -0.1, -1, -1.9 and
    // -1, so its depth is 0.1.
    r.depth = -maxSep;
    if (r.depth > kPhysicsSurfaceTolerance) return r;  // well inside: no surface to cross
    bool entering = true;
    float bestSep = -b2_maxFloat;
    for (int i = 0; i < poly->m_count; ++i) {
        float sep = b2Dot(poly->m_normals[i], lp - poly->m_vertices[i]);
        if (sep < -kPhysicsSurfaceTolerance) continue;
        // Near a corner the point lies on two edges, and the ray has to go inward through both to
        // count as entering. The reported normal is that of the edge the point is nearest to or
        // furthest beyond.
        if (b2Dot(poly->m_normals[i], ld) >= -kEnterSlope) entering = false;
        if (sep > bestSep) {
            bestSep = sep;
            r.normal = b2Mul(xf.q, poly->m_normals[i]);
        }
    }
    r.entering = entering;
    return r;
}

}  // namespace

// Flattened: the tree walk and its callback inline into one loop (the hot path of field rays).
[[gnu::flatten]]
RaycastHit2D PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                     const QueryFilter2D& filter) const {
    RaycastHit2D hit;
    // A unit direction (the usual case) is used as it is: dividing by sqrt(1) changes nothing.
    const float len2 = direction.x * direction.x + direction.y * direction.y;
    const float len = len2 == 1.0f ? 1.0f : std::sqrt(len2);
    if (!(len > 1e-6f) || !(distance > 0.0f)) return hit;
    const bool infinite = !(distance < kPhysicsInfiniteDistance);
    const float length = infinite ? kPhysicsInfiniteDistance : distance;
    const b2Vec2 d = len2 == 1.0f ? b2Vec2(direction.x, direction.y) : b2Vec2(direction.x / len, direction.y / len);
    const b2Vec2 p1 = ToB2(origin);

    struct Callback {
        const PhysicsWorld2D& w;
        const b2BroadPhase& bp;
        const QueryFilter2D& filter;
        b2Vec2 p1, d;
        bool found = false;
        float fraction = 1.0f;
        uint32_t index = 0;
        b2Vec2 point, normal;

        // Keeps the nearest hit, and the lower slot index among equal fractions.
        void Record(uint32_t ci, float frac, const b2Vec2& pt, const b2Vec2& n) {
            if (found && (frac > fraction || (frac == fraction && ci > index))) return;
            found = true;
            fraction = frac;
            index = ci;
            point = pt;
            normal = n;
        }
        // The return value steers the tree walk: input.maxFraction passes over the fixture, a
        // smaller fraction shortens the ray to that hit, and 0 ends the walk.
        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(bp.GetUserData(proxyId));
            b2Fixture* f = proxy->fixture;
            uint32_t ci = static_cast<uint32_t>(f->GetUserData().pointer - 1);
            if (!w.PassesFixture(f, filter)) return input.maxFraction;
            const b2AABB& ab = proxy->aabb;
            // The origin can be inside or on the fixture just when it lies in the fixture's tight
            // box, so the costlier inside test is kept to that case.
            if (p1.x >= ab.lowerBound.x && p1.x <= ab.upperBound.x && p1.y >= ab.lowerBound.y &&
                p1.y <= ab.upperBound.y) {
                InsideTest in = TestInside(f, p1, d);
                if (in.depth > kPhysicsSurfaceTolerance) {
                    // Starting inside a solid is a hit at distance 0. No hit can be nearer, so the
                    // walk ends, and the reversed ray direction serves as the normal.
                    Record(ci, 0.0f, p1, -d);
                    return 0.0f;
                }
                if (in.depth >= 0.0f) {
                    // A ray that starts on a surface and leaves or runs along it passes over the
                    // fixture, so a ray shot off a wall does not hit that wall.
                    if (!in.entering) return input.maxFraction;
                    Record(ci, 0.0f, p1, in.normal);
                    return 0.0f;
                }
            }
            b2RayCastOutput out;
            if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
            Record(ci, out.fraction, input.p1 + out.fraction * (input.p2 - input.p1), out.normal);
            return out.fraction;
        }
    };
    Callback cb{*this, _world->GetContactManager().m_broadPhase, filter, p1, d, false, 1.0f, 0, {}, {}};
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p1 + length * d;
    input.maxFraction = 1.0f;
    cb.bp.RayCast(&cb, input);
    if (!cb.found) return hit;
    hit.collider = IdOf(cb.index);
    hit.userData = _colliders[cb.index].def.userData;
    hit.point = FromB2(cb.point);
    hit.normal = FromB2(cb.normal);
    hit.distance = cb.fraction * length;
    hit.fraction = infinite ? 0.0f : hit.distance / distance;
    return hit;
}

namespace {

// Splits the size into radius and half length as BuildFixtures does, so a cast or overlap capsule
// matches a collider of the same size. The points lie around the origin, with place and angle,
// given in degrees, held in the transform.
template <class ShapeT>
void SetCapsuleShape(ShapeT& s, Vector2 center, Vector2 size, CapsuleDirection2D dir, float angle) {
    bool vertical = dir == CapsuleDirection2D::Vertical;
    float r = (vertical ? size.x : size.y) * 0.5f;
    float half = std::max(0.0f, (vertical ? size.y : size.x) * 0.5f - r);
    s.xf.Set(ToB2(center), angle * kDegToRad);
    s.radius = r;
    if (half > b2_linearSlop) {
        b2Vec2 axis = vertical ? b2Vec2(0.0f, half) : b2Vec2(half, 0.0f);
        s.v[0] = -axis;
        s.v[1] = axis;
        s.count = 2;
    } else {
        s.v[0].SetZero();
        s.count = 1;
    }
}

template <class ShapeT>
void SetBoxShape(ShapeT& s, Vector2 center, Vector2 size, float angle) {
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    s.xf.Set(ToB2(center), angle * kDegToRad);
    s.v[0].Set(-hx, -hy);
    s.v[1].Set(hx, -hy);
    s.v[2].Set(hx, hy);
    s.v[3].Set(-hx, hy);
    s.count = 4;
    s.radius = 0.0f;
}

}  // namespace

RaycastHit2D PhysicsWorld2D::CircleCast(Vector2 center, float radius, Vector2 direction,
                                        float distance, const QueryFilter2D& filter) const {
    // A radius of 0 is allowed and sweeps a single point. A negative or NaN radius gives a miss.
    if (!(radius >= 0.0f)) return {};
    Shape s;
    s.xf.Set(ToB2(center), 0.0f);
    s.v[0].SetZero();
    s.count = 1;
    s.radius = radius;
    return ShapeCast(s, direction, distance, filter);
}

RaycastHit2D PhysicsWorld2D::CapsuleCast(Vector2 center, Vector2 size, CapsuleDirection2D dir,
                                         float angle, Vector2 direction, float distance,
                                         const QueryFilter2D& filter) const {
    if (!(size.x > 0.0f && size.y > 0.0f)) return {};
    Shape s;
    SetCapsuleShape(s, center, size, dir, angle);
    return ShapeCast(s, direction, distance, filter);
}

RaycastHit2D PhysicsWorld2D::CapsuleCast(ColliderId capsule, Vector2 direction, float distance,
                                         const QueryFilter2D& filter) const {
    const ColliderSlot* c = Get(capsule);
    if (!c || !c->isCapsule) return {};
    Shape s;
    ShapesOf(*c, &s, 1);
    // The capsule starts inside itself, so without ignoring its own collider the cast would end at
    // distance 0. This takes the place of any ignore id the caller set.
    QueryFilter2D f = filter;
    f.ignore = capsule;
    return ShapeCast(s, direction, distance, f);
}

RaycastHit2D PhysicsWorld2D::BoxCast(Vector2 center, Vector2 size, float angle, Vector2 direction,
                                     float distance, const QueryFilter2D& filter) const {
    if (!(size.x > 0.0f && size.y > 0.0f)) return {};
    Shape s;
    SetBoxShape(s, center, size, angle);
    return ShapeCast(s, direction, distance, filter);
}

// --- overlaps --------------------------------------------------------------------------------

int PhysicsWorld2D::OverlapShape(const Shape& shape, const QueryFilter2D& filter,
                                 std::vector<ColliderId>* all, ColliderId* first) const {
    const uint32_t stamp = ++_stamp;
    uint32_t firstIndex = UINT32_MAX;
    int count = 0;
    auto q = MakeQuery([&](b2Fixture* f) {
        if (!PassesFixture(f, filter)) return true;
        uint32_t ci = static_cast<uint32_t>(f->GetUserData().pointer - 1);
        const ColliderSlot& c = _colliders[ci];
        // Counts a collider once even if several of its fixtures overlap. A capsule is stamped
        // before the test, since its one shape settles the matter for its other fixtures. Other
        // colliders are stamped on success, so a fixture that misses leaves the next one to be
        // tried.
        if (c.stamp == stamp) return true;
        Shape target;
        if (c.isCapsule) {
            c.stamp = stamp;
            ShapesOf(c, &target, 1);
        } else if (!ShapeOfFixture(f, target)) {
            return true;
        }
        if (!ShapesOverlap(target, shape)) return true;
        c.stamp = stamp;
        ++count;
        if (all) all->push_back(IdOf(ci));
        firstIndex = std::min(firstIndex, ci);
        return true;
    });
    _world->QueryAABB(&q, shape.Aabb());
    // The lowest slot index wins, whatever order the tree reports in. The list is sorted for the
    // same reason. Results are appended to it, so callers clear it beforehand.
    if (first) *first = firstIndex == UINT32_MAX ? ColliderId{} : IdOf(firstIndex);
    if (all) std::sort(all->begin(), all->end());
    return count;
}

int PhysicsWorld2D::OverlapPointAll(Vector2 point, std::vector<ColliderId>& out,
                                    const QueryFilter2D& filter) const {
    out.clear();
    const uint32_t stamp = ++_stamp;
    b2Vec2 p = ToB2(point);
    auto q = MakeQuery([&](b2Fixture* f) {
        if (!PassesFixture(f, filter)) return true;
        uint32_t ci = static_cast<uint32_t>(f->GetUserData().pointer - 1);
        const ColliderSlot& c = _colliders[ci];
        // Box2D's point test is always false for edges, so edge and chain colliders are not found
        // by a point.
        if (c.stamp == stamp || !f->TestPoint(p)) return true;
        c.stamp = stamp;
        out.push_back(IdOf(ci));
        return true;
    });
    b2AABB box;
    box.lowerBound = box.upperBound = p;
    _world->QueryAABB(&q, box);
    std::sort(out.begin(), out.end());
    return static_cast<int>(out.size());
}

ColliderId PhysicsWorld2D::OverlapPoint(Vector2 point, const QueryFilter2D& filter) const {
    std::vector<ColliderId> all;
    OverlapPointAll(point, all, filter);
    // The list is sorted, so its front is the matching collider with the lowest slot index.
    return all.empty() ? ColliderId{} : all.front();
}

ColliderId PhysicsWorld2D::OverlapCircle(Vector2 center, float radius,
                                         const QueryFilter2D& filter) const {
    if (!(radius >= 0.0f)) return {};
    Shape s;
    s.xf.Set(ToB2(center), 0.0f);
    s.v[0].SetZero();
    s.count = 1;
    s.radius = radius;
    ColliderId first;
    OverlapShape(s, filter, nullptr, &first);
    return first;
}

int PhysicsWorld2D::OverlapCircleAll(Vector2 center, float radius, std::vector<ColliderId>& out,
                                     const QueryFilter2D& filter) const {
    // Cleared before the radius is checked, so a refused call leaves no old results behind.
    out.clear();
    if (!(radius >= 0.0f)) return 0;
    Shape s;
    s.xf.Set(ToB2(center), 0.0f);
    s.v[0].SetZero();
    s.count = 1;
    s.radius = radius;
    return OverlapShape(s, filter, &out, nullptr);
}

ColliderId PhysicsWorld2D::OverlapBox(Vector2 center, Vector2 size, float angle,
                                      const QueryFilter2D& filter) const {
    if (!(size.x > 0.0f && size.y > 0.0f)) return {};
    Shape s;
    SetBoxShape(s, center, size, angle);
    ColliderId first;
    OverlapShape(s, filter, nullptr, &first);
    return first;
}

int PhysicsWorld2D::OverlapBoxAll(Vector2 center, Vector2 size, float angle,
                                  std::vector<ColliderId>& out, const QueryFilter2D& filter) const {
    out.clear();
    if (!(size.x > 0.0f && size.y > 0.0f)) return 0;
    Shape s;
    SetBoxShape(s, center, size, angle);
    return OverlapShape(s, filter, &out, nullptr);
}

ColliderId PhysicsWorld2D::OverlapCapsule(Vector2 center, Vector2 size, CapsuleDirection2D dir,
                                          float angle, const QueryFilter2D& filter) const {
    if (!(size.x > 0.0f && size.y > 0.0f)) return {};
    Shape s;
    SetCapsuleShape(s, center, size, dir, angle);
    ColliderId first;
    OverlapShape(s, filter, nullptr, &first);
    return first;
}

// --- step and events -------------------------------------------------------------------------

void PhysicsWorld2D::Step(float dt) {
    // Ends the life of the last step's events; their entries are reused by NextEvent.
    _eventCount = 0;
    for (BodySlot& b : _bodies) {
        if (!b.alive || !b.hasMove) continue;
        if (dt > 0.0f && b.body->GetType() != b2_staticBody) {
            // Picks the velocity that covers the distance in exactly one step: from x = 1 to x = 2
            // with dt 0.02 it is 50. The body thus travels through the solver and pushes what it
            // meets, where a teleport would not.
            b.body->SetLinearVelocity((1.0f / dt) * (b.moveTarget - b.body->GetPosition()));
            b.body->SetAwake(true);
        } else {
            // With no time passing, or for a static body, velocity moves nothing, so the target is
            // set directly. The mark is needed because the transform comparison below skips static
            // bodies.
            b.body->SetTransform(b.moveTarget, b.body->GetAngle());
            b.hasMove = false;
            MarkChanged(b);
        }
    }
    // With a dt of 0 or less the simulation is skipped, but pairs and events are still worked out,
    // so teleports and new colliders are noticed.
    if (dt > 0.0f) {
        _world->Step(dt, _settings.velocityIterations, _settings.positionIterations);
        // Box2D's own clearing visits every body; with no force applied all are zero already.
        if (_forcesApplied) _world->ClearForces();
        _forcesApplied = false;
    }
    for (BodySlot& b : _bodies) {
        if (!b.alive) continue;
        if (b.hasMove) {
            b.hasMove = false;
            // A kinematic body is put exactly on its target, which removes what rounding left
            // over. A dynamic one stays where its contacts let it come. The velocity was a means
            // to the move, and the body would coast on if it were kept.
            if (b.body->GetType() == b2_kinematicBody)
                b.body->SetTransform(b.moveTarget, b.body->GetAngle());
            b.body->SetLinearVelocity({0.0f, 0.0f});
        }
        // Only simulated, non-static bodies move in a step; the others change through calls
        // that list their colliders themselves.
        if (!b.enabled || b.nativeType == b2_staticBody) continue;
        const b2Transform& xf = b.body->GetTransform();
        // A bitwise comparison, so any difference counts as a move. At worst it marks a body whose
        // value is equal but written differently, such as 0 and -0, which costs a fresh search and
        // nothing else.
        if (std::memcmp(&xf, &b.seenXf, sizeof(b2Transform)) == 0) continue;
        b.seenXf = xf;
        MarkChanged(b);
    }

    BuildPairs();

    auto active = [&](ColliderId id) {
        const ColliderSlot* c = Get(id);
        return c && IsActive(*c);
    };
    auto emit = [&](const PairKey& k, int phase, std::span<const ContactPoint2D> contacts) {
        // Depends on the order of ContactEventKind2D: kind 0 is trigger and 1 collision, phase 0
        // is enter, 1 stay and 2 exit. A solid pair that ends gives 1 * 3 + 2 = 5, which is
        // CollisionExit.
        auto kind = static_cast<ContactEventKind2D>(k.kind * 3 + phase);
        for (int side = 0; side < 2; ++side) {
            ColliderId recv = side == 0 ? k.lo : k.hi;
            ColliderId other = side == 0 ? k.hi : k.lo;
            // A collider that was destroyed or switched off gets no exit event itself, while its
            // partner still does.
            if (phase == 2 && !active(recv)) continue;
            ContactEvent2D& e = NextEvent();
            e.kind = kind;
            e.receiver = recv;
            e.other = other;
            e.receiverUserData = _colliders[recv.index].def.userData;
            const ColliderSlot& o = _colliders[other.index];
            // A slot reused since then belongs to another collider, so its user data must not be
            // passed on. A destroyed collider whose slot is still free keeps its data, and the
            // exit event can report it.
            e.otherUserData = o.generation == other.generation ? o.def.userData : 0;
            // Stored normals point lo -> hi; the receiver wants other -> receiver.
            float sign = side == 0 ? -1.0f : 1.0f;
            for (const ContactPoint2D& cp : contacts) e.contacts.push_back({cp.point, cp.normal * sign});
        }
    };
    auto pointsOf = [](const Pair& p, const std::vector<ContactPoint2D>& pts) {
        return p.key.kind == 1 ? std::span<const ContactPoint2D>(pts.data() + p.begin, p.end - p.begin)
                               : std::span<const ContactPoint2D>();
    };
    // Both lists are sorted by key, so one walk compares them: old pairs A and B against new pairs
    // B and C give an exit for A, a stay for B and an enter for C.
    auto pi = _pairs.begin();
    auto ci = _nextPairs.begin();
    while (pi != _pairs.end() || ci != _nextPairs.end()) {
        if (ci == _nextPairs.end() || (pi != _pairs.end() && pi->key < ci->key)) {
            emit(pi->key, 2, {});
            ++pi;
        } else if (pi == _pairs.end() || ci->key < pi->key) {
            emit(ci->key, 0, pointsOf(*ci, _nextPoints));
            ++ci;
        } else {
            emit(ci->key, 1, pointsOf(*ci, _nextPoints));
            ++pi;
            ++ci;
        }
    }
    // This step's pairs become the record that IsTouching and the next step read. Swapping keeps
    // the memory of both buffers. It has to come after the merge, which reads old and new lists
    // side by side.
    _pairs.swap(_nextPairs);
    _points.swap(_nextPoints);
}

// Returns an entry with an empty contact list and the other fields still old, so the caller sets
// them all. The reference holds until a later call makes the list grow.
ContactEvent2D& PhysicsWorld2D::NextEvent() {
    if (_eventCount == _events.size()) _events.emplace_back().contacts.reserve(kReservedPointsPerEvent);
    ContactEvent2D& e = _events[_eventCount++];
    e.contacts.clear();  // keeps its capacity for the next step
    return e;
}

// An entry without a point records that the pair exists, so a pair with no points is not lost. The
// order number lets the sort in BuildPairs keep points in the sequence they were found, which
// std::sort alone does not promise.
void PhysicsWorld2D::AddFound(const PairKey& key, const ContactPoint2D* point) {
    Found& f = _found.emplace_back();
    f.key = key;
    f.order = static_cast<uint32_t>(_found.size());
    f.hasPoint = point != nullptr;
    if (point != nullptr) f.point = *point;
}

void PhysicsWorld2D::BuildPairs() {
    _found.clear();
    for (b2Contact* c = _world->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        uintptr_t ua = fa->GetUserData().pointer, ub = fb->GetUserData().pointer;
        if (ua == 0 || ub == 0) continue;
        const ColliderSlot& ca = _colliders[ua - 1];
        const ColliderSlot& cb = _colliders[ub - 1];
        if (!IsActive(ca) || !IsActive(cb) || ca.def.isTrigger || cb.def.isTrigger) continue;
        ColliderId ia = IdOf(static_cast<uint32_t>(ua - 1)), ib = IdOf(static_cast<uint32_t>(ub - 1));
        if (ia == ib) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to fixture B. It is flipped when A has the higher
        // id, so stored normals run from the lower id to the higher.
        float sign = ia < ib ? 1.0f : -1.0f;
        const PairKey key{1, std::min(ia, ib), std::max(ia, ib)};
        AddFound(key, nullptr);
        for (int i = 0; i < c->GetManifold()->pointCount; ++i) {
            const ContactPoint2D cp{FromB2(wm.points[i]), FromB2(sign * wm.normal)};
            AddFound(key, &cp);
        }
    }
    // Has to run before the two passes, which read the list and flags it prepares. The flags are
    // cleared after both, since each relies on them to tell old pairs from new.
    CollectChanges();
    KinematicContactPass();
    TriggerPass();
    for (uint32_t ci : _changedColliders) _colliders[ci].changed = false;
    _changedColliders.clear();

    // Sorted by key, points in the order found; one pair per key.
    std::sort(_found.begin(), _found.end(), [](const Found& a, const Found& b) {
        return a.key < b.key || (a.key == b.key && a.order < b.order);
    });
    _nextPairs.clear();
    _nextPoints.clear();
    for (const Found& f : _found) {
        // Equal keys are neighbours after the sort, so a collider pair that touches through
        // several fixtures folds into one entry holding all its points. A pair without points
        // keeps begin equal to end.
        if (_nextPairs.empty() || _nextPairs.back().key != f.key) {
            const auto at = static_cast<uint32_t>(_nextPoints.size());
            _nextPairs.push_back({f.key, at, at});
        }
        if (f.hasPoint) {
            _nextPoints.push_back(f.point);
            _nextPairs.back().end = static_cast<uint32_t>(_nextPoints.size());
        }
    }
}

namespace {

// Ranks shapes in the argument order Box2D's collide functions expect: edge, then polygon, then
// circle. Two edges have no such function, and Collide returns false for them.
int Rank(b2Shape::Type t) {
    switch (t) {
    case b2Shape::e_edge: return 3;
    case b2Shape::e_polygon: return 2;
    case b2Shape::e_circle: return 1;
    default: return 0;
    }
}

// Manifold of two fixtures in Box2D's pair order; `swapped` tells whether a and b traded places.
bool Collide(const b2Fixture* a, const b2Fixture* b, b2WorldManifold& wm, int& count, bool& swapped) {
    swapped = Rank(a->GetType()) < Rank(b->GetType());
    if (swapped) std::swap(a, b);
    const b2Transform& xa = a->GetBody()->GetTransform();
    const b2Transform& xb = b->GetBody()->GetTransform();
    const b2Shape* sa = a->GetShape();
    const b2Shape* sb = b->GetShape();
    b2Manifold m;
    m.pointCount = 0;
    auto ta = sa->GetType(), tb = sb->GetType();
    if (ta == b2Shape::e_edge && tb == b2Shape::e_polygon)
        b2CollideEdgeAndPolygon(&m, static_cast<const b2EdgeShape*>(sa), xa,
                                static_cast<const b2PolygonShape*>(sb), xb);
    else if (ta == b2Shape::e_edge && tb == b2Shape::e_circle)
        b2CollideEdgeAndCircle(&m, static_cast<const b2EdgeShape*>(sa), xa,
                               static_cast<const b2CircleShape*>(sb), xb);
    else if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon)
        b2CollidePolygons(&m, static_cast<const b2PolygonShape*>(sa), xa,
                          static_cast<const b2PolygonShape*>(sb), xb);
    else if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle)
        b2CollidePolygonAndCircle(&m, static_cast<const b2PolygonShape*>(sa), xa,
                                  static_cast<const b2CircleShape*>(sb), xb);
    else if (ta == b2Shape::e_circle && tb == b2Shape::e_circle)
        b2CollideCircles(&m, static_cast<const b2CircleShape*>(sa), xa,
                         static_cast<const b2CircleShape*>(sb), xb);
    else
        return false;
    if (m.pointCount == 0) return false;
    wm.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
    count = m.pointCount;
    return true;
}

}  // namespace

// Box2D creates contacts just where at least one body is dynamic, so kinematic bodies meeting
// static or other kinematic ones are worked out here. That takes in dynamic bodies under
// FreezeAll, which run as kinematic.
void PhysicsWorld2D::KinematicContactPass() {
    // Each pair is found from one side only, so the order bodies are visited in changes nothing.
    for (const BodySlot& body : _bodies) {
        if (!body.alive || !body.enabled || body.nativeType != b2_kinematicBody) continue;
        for (uint32_t ki : body.colliders) KinematicContactsOf(ki);
    }
}

// A candidate met in the tree query, kept with its fat box so that each of the collider's fixtures
// can be narrowed down without another query.
struct PhysicsWorld2D::NearProxy {
    b2Fixture* fixture = nullptr;
    uint32_t collider = 0;
    b2AABB fat;
};

void PhysicsWorld2D::KinematicContactsOf(uint32_t ki) {
    ColliderSlot& k = _colliders[ki];
    if (!k.alive || k.def.isTrigger || !k.def.enabled || k.fixtures.empty()) return;
    b2Body* kb = NativeBody(k);
    const ColliderId kid = IdOf(ki);
    const b2BroadPhase& bp = _world->GetContactManager().m_broadPhase;
    // One tree query for all of k's fixtures: a fixture's own query would meet those of the
    // proxies whose fat boxes overlap its box, in the same (tree) order.
    b2AABB around = k.fixtures.front()->GetAABB(0);
    for (const b2Fixture* kf : k.fixtures) around.Combine(kf->GetAABB(0));
    if (ReplayKinematicContacts(ki, around)) return;
    // Assumed until a repeated contributor below shows that the order of points may vary.
    k.kinematicReplayable = true;
    std::vector<uint32_t>& contributors = _nearColliders;
    std::vector<NearProxy>& near = _nearProxies;
    near.clear();
    ForEachProxy(bp, around, [&](const b2FixtureProxy& proxy, int32 proxyId) {
        b2Fixture* of = proxy.fixture;
        uintptr_t uo = of->GetUserData().pointer;
        if (uo == 0) return true;
        uint32_t oi = static_cast<uint32_t>(uo - 1);
        const ColliderSlot& o = _colliders[oi];
        b2Body* ob = of->GetBody();
        // Pairs with a dynamic body already come from the solver's contact list, and adding them
        // here would double their points.
        if (ob == kb || ob->GetType() == b2_dynamicBody) return true;
        if (ob->GetType() == b2_kinematicBody && oi < ki) return true;  // seen from o
        if (o.def.isTrigger || !o.def.enabled) return true;
        if (!((_layerMatrix[k.def.layer] >> o.def.layer) & 1u)) return true;
        near.push_back({of, oi, bp.GetFatAABB(proxyId)});
        return true;
    });
    for (b2Fixture* kf : k.fixtures) {
        const b2AABB& box = kf->GetAABB(0);
        contributors.clear();
        for (const NearProxy& np : near) {
            if (!b2TestOverlap(np.fat, box)) continue;
            b2Fixture* of = np.fixture;
            const uint32_t oi = np.collider;
            b2WorldManifold wm;
            int n = 0;
            bool swapped = false;
            if (!Collide(kf, of, wm, n, swapped)) continue;
            // Two fixtures of one collider met by one of k's: their points follow the tree's
            // order, which may change while neither moves; such pairs are found anew each step.
            if (std::find(contributors.begin(), contributors.end(), oi) != contributors.end())
                k.kinematicReplayable = false;
            contributors.push_back(oi);
            const ColliderId oid = IdOf(oi);
            // wm.normal points from the first fixture of the pair to the second.
            const bool kFirst = !swapped;
            const bool kLo = kid < oid;
            // The manifold normal already runs from the lower id to the higher when k is both its
            // first fixture and the lower id, or neither of the two. In the mixed cases it is
            // turned round.
            float sign = (kFirst == kLo) ? 1.0f : -1.0f;
            const PairKey key{1, std::min(kid, oid), std::max(kid, oid)};
            AddFound(key, nullptr);
            for (int i = 0; i < n; ++i) {
                const ContactPoint2D cp{FromB2(wm.points[i]), FromB2(sign * wm.normal)};
                AddFound(key, &cp);
            }
        }
    }
}

// Tells whether KinematicContactsOf would report this pair for ki, and sets other if ki is part of
// it. Pairs with a dynamic partner belong to the solver, and those with a kinematic partner of
// lower index to that partner. The partner must be alive, as its native body is read.
bool PhysicsWorld2D::KinematicRole(uint32_t ki, const PairKey& key, uint32_t& other) const {
    if (key.lo.index == ki) other = key.hi.index;
    else if (key.hi.index == ki) other = key.lo.index;
    else return false;
    const b2BodyType t = NativeBody(_colliders[other])->GetType();
    return t == b2_staticBody || (t == b2_kinematicBody && other > ki);
}

bool PhysicsWorld2D::ReplayKinematicContacts(uint32_t ki, const b2AABB& around) {
    // The pairs of an unchanged collider with unchanged ones are what the last step found,
    // points in the same order, as long as no changed solid collider came near it.
    const ColliderSlot& k = _colliders[ki];
    if (k.changed || !k.kinematicReplayable) return false;
    // A fresh search tests fat boxes, which reach past the tight ones by at least this margin, so
    // the tight boxes of changed colliders are compared with a box widened by it.
    b2AABB reach = around;
    const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
    reach.lowerBound -= margin;
    reach.upperBound += margin;
    for (uint32_t mi : _movedColliders) {
        const ColliderSlot& m = _colliders[mi];
        if (NativeBody(m)->GetType() == b2_dynamicBody) continue;
        for (const b2Fixture* f : m.fixtures)
            if (b2TestOverlap(f->GetAABB(0), reach)) return false;
    }
    // Trigger pairs have kind 0 and sort first; a key of kind 1 with zero ids comes before each
    // solid pair, so the scan starts right after the triggers.
    auto first = std::lower_bound(_pairs.begin(), _pairs.end(), PairKey{1, {}, {}},
                                  [](const Pair& p, const PairKey& k) { return p.key < k; });
    uint32_t other = 0;
    for (auto it = first; it != _pairs.end(); ++it) {
        const PairKey& key = it->key;
        if (key.lo.index != ki && key.hi.index != ki) continue;
        const uint32_t oi = key.lo.index == ki ? key.hi.index : key.lo.index;
        const ColliderSlot& o = _colliders[oi];
        if (!o.alive || IdOf(key.lo.index) != key.lo || IdOf(key.hi.index) != key.hi) return false;
        // A changed partner may have moved far away or been switched off, and then the check on
        // nearby colliders does not notice it. This loop just checks, so nothing has been added to
        // _found when the replay is called off.
        if (o.changed && KinematicRole(ki, key, other)) return false;
    }
    for (auto it = first; it != _pairs.end(); ++it) {
        if (!KinematicRole(ki, it->key, other)) continue;
        AddFound(it->key, nullptr);
        // _points still holds the last step's points, because Step swaps the buffers at its very
        // end.
        for (uint32_t i = it->begin; i < it->end; ++i) AddFound(it->key, &_points[i]);
    }
    return true;
}

// Decides whether ti is the side that reports the pair. A non-static trigger reports any enabled
// partner, except that of two non-static triggers the lower index does it. A non-static solid
// reports just static triggers. Hence two static colliders make no pair, and of the two argument
// orders at most one passes.
bool PhysicsWorld2D::TriggerRole(uint32_t ti, uint32_t oi) const {
    const ColliderSlot& t = _colliders[ti];
    const ColliderSlot& o = _colliders[oi];
    if (!IsActive(t) || !o.alive || !o.def.enabled || !NativeBody(o)->IsEnabled()) return false;
    if (NativeBody(t)->GetType() == b2_staticBody) return false;
    const bool oStatic = NativeBody(o)->GetType() == b2_staticBody;
    if (t.def.isTrigger) {
        if (o.def.isTrigger && !oStatic && oi < ti) return false;  // the pair is t's role of o
    } else if (!o.def.isTrigger || !oStatic) {
        return false;
    }
    return ((_layerMatrix[t.def.layer] >> o.def.layer) & 1u) != 0;
}

// Tests exact shapes rather than boxes, and one overlapping pair of shapes is enough. The first
// collider's shapes are gathered once in a buffer that keeps its memory between calls.
bool PhysicsWorld2D::TriggersOverlap(uint32_t ti, uint32_t oi) {
    const ColliderSlot& t = _colliders[ti];
    const ColliderSlot& o = _colliders[oi];
    std::vector<Shape>& mine = _triggerShapes;
    mine.clear();
    if (t.isCapsule) {
        ShapesOf(t, &mine.emplace_back(), 1);
    } else {
        for (b2Fixture* f : t.fixtures)
            if (!ShapeOfFixture(f, mine.emplace_back())) mine.pop_back();
    }
    for (const Shape& m : mine) {
        for (b2Fixture* of : o.fixtures) {
            Shape other;
            if (o.isCapsule) ShapesOf(o, &other, 1);
            else if (!ShapeOfFixture(of, other)) continue;
            if (ShapesOverlap(m, other)) return true;
            if (o.isCapsule) break;  // one shape for all its fixtures
        }
    }
    return false;
}

void PhysicsWorld2D::CollectChanges() {
    // A new layer matrix (or the first step) changes every collider.
    if (!_triggerCacheValid || _seenLayerMatrix != _layerMatrix) {
        for (uint32_t i = 1; i < _colliders.size(); ++i)
            if (_colliders[i].alive) MarkChanged(i);
    }
    _seenLayerMatrix = _layerMatrix;
    _triggerCacheValid = true;
    std::vector<uint32_t>& moved = _movedColliders;
    moved.clear();
    // The changed list is in the order of the calls that filled it and can hold dead, unsimulated
    // or fixture-less colliders. Those are left out, and sorting makes the passes run in slot
    // order.
    for (uint32_t i : _changedColliders) {
        const ColliderSlot& c = _colliders[i];
        if (c.alive && NativeBody(c)->IsEnabled() && !c.fixtures.empty()) moved.push_back(i);
    }
    std::sort(moved.begin(), moved.end());
}

void PhysicsWorld2D::TriggerPass() {
    // A trigger pair is a trigger and another collider, one of them not static, whose
    // shapes overlap. Pairs of colliders that did not change since the last step are
    // taken over from it; colliders that changed look around themselves.
    const std::vector<uint32_t>& moved = _movedColliders;
    for (const Pair& p : _pairs) {
        if (p.key.kind != 0) break;  // trigger pairs sort first
        const ColliderSlot& lo = _colliders[p.key.lo.index];
        const ColliderSlot& hi = _colliders[p.key.hi.index];
        // A pair with a changed side is not carried over. Either the search below finds it again,
        // or it is missing from the new list and Step reports its exit.
        if (lo.changed || hi.changed || !lo.alive || !hi.alive) continue;
        // Guards against a slot that now holds another collider than the one the pair was found
        // for.
        if (IdOf(p.key.lo.index) != p.key.lo || IdOf(p.key.hi.index) != p.key.hi) continue;
        AddFound(p.key, nullptr);
    }
    std::vector<uint32_t>& near = _nearColliders;
    const b2BroadPhase& bp = _world->GetContactManager().m_broadPhase;
    Shape shape;
    for (uint32_t mi : moved) {
        const ColliderSlot& m = _colliders[mi];
        near.clear();
        auto visit = [&](const b2FixtureProxy& proxy, int32) {
            b2Fixture* of = proxy.fixture;
            // A pair needs a trigger (a fixture is a sensor exactly when its collider is one).
            if (!m.def.isTrigger && !of->IsSensor()) return true;
            const uintptr_t uo = of->GetUserData().pointer;
            if (uo == 0) return true;
            const auto oi = static_cast<uint32_t>(uo - 1);
            if (oi == mi) return true;
            // A changed collider before this one has seen the pair already.
            if (_colliders[oi].changed && oi < mi) return true;
            near.push_back(oi);
            return true;
        };
        if (m.isCapsule) {
            ShapesOf(m, &shape, 1);
            ForEachProxy(bp, shape.Aabb(), visit);
        } else {
            for (b2Fixture* f : m.fixtures)
                if (ShapeOfFixture(f, shape)) ForEachProxy(bp, shape.Aabb(), visit);
        }
        // A partner with several fixtures, or one met by several of this collider's own, is listed
        // repeatedly. Sorting and removing repeats leaves one overlap test for each partner.
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
        for (uint32_t oi : near) {
            // The roles are not symmetric, so both orders are tried: for a moving box and a static
            // trigger it is the box that has the role, for a moving trigger and a box it is the
            // trigger.
            const bool found = (TriggerRole(mi, oi) && TriggersOverlap(mi, oi)) ||
                               (TriggerRole(oi, mi) && TriggersOverlap(oi, mi));
            if (!found) continue;
            const ColliderId a = IdOf(mi), b = IdOf(oi);
            AddFound(PairKey{0, std::min(a, b), std::max(a, b)}, nullptr);
        }
    }
}

}  // namespace engine
