/*
 * Keeps a native 2D physics world in step with the engine's bodies and colliders. In the physics
 * phase, Simulate pushes changed transforms and layers into that world, steps it, writes the
 * resulting poses back and then turns its contact events into component callbacks. The body and
 * collider lists run parallel to their transform lists and are indexed by the sorted _tracked
 * list, so they must change together. The _live list holds the pairs currently in contact, which
 * lets exits go out when a shape or body leaves between steps. Callbacks may change these lists,
 * so code after a callback looks things up again.
 */
#include "engine/physics/physics_system_2d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

namespace {

constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;
// Relative placement changes below this do not rebuild a collider's shape.
constexpr float kMapTolerance = 1e-5f;
// Rotations below this (degrees) are not written back to the transform.
constexpr float kAngleTolerance = 1e-4f;

// The map is keyed by address, and an address can be reused by a later world, so Of checks an
// entry before trusting it.
std::map<const World*, Ref<PhysicsSystem2D>>& Registry() {
    static std::map<const World*, Ref<PhysicsSystem2D>> registry;
    return registry;
}

// The comparison is exact because the stored pose came from the same calculation: an untouched
// transform yields the same numbers again.
bool Same(const Pose2D& a, const Pose2D& b) { return a.position == b.position && a.angle == b.angle; }

bool Near(Vector2 a, Vector2 b) {
    return std::fabs(a.x - b.x) <= kMapTolerance && std::fabs(a.y - b.y) <= kMapTolerance;
}

Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// The result lies in (-180, 180]. For example 350 becomes -10, and -180 becomes 180.
float WrapDegrees(float a) {
    a = std::fmod(a, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

int ClampLayer(int layer) { return std::clamp(layer, 0, 31); }

// dynamic_cast<T*>, known per dynamic type after its first cast: within objects of one
// dynamic type the T part sits at one offset, so later casts are a lookup and an add.
template <class T, class From>
T* CastByType(From* object) {
    if (object == nullptr) return nullptr;
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool converts;
    };
    static std::vector<Known> known = [] {  // sorted by type; room for a stage's types up front
        std::vector<Known> v;
        v.reserve(128);
        return v;
    }();
    const std::type_info* type = &typeid(*object);
    // std::less gives a total order even for pointers to unrelated objects, which the plain
    // operator does not promise.
    auto it = std::lower_bound(known.begin(), known.end(), type, [](const Known& k, const std::type_info* t) {
        return std::less<const std::type_info*>()(k.type, t);
    });
    if (it == known.end() || it->type != type) {
        // A failed cast is stored as well, with converts false, so types that are not a T also
        // take the quick path next time.
        T* cast = dynamic_cast<T*>(object);
        const std::ptrdiff_t offset =
            cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(object) : std::ptrdiff_t{0};
        it = known.insert(it, Known{type, offset, cast != nullptr});
    }
    return it->converts ? reinterpret_cast<T*>(reinterpret_cast<char*>(object) + it->offset) : nullptr;
}

// Affine map from a collider object's local plane into its body frame.
struct FrameMap {
    // origin is where the local zero point lands; x and y are the images of the unit axes relative
    // to it. With scale 2 on x and a quarter turn, x is (0, 2).
    Vector2 origin, x, y;
    Vector2 operator()(Vector2 p) const { return origin + x * p.x + y * p.y; }
};

// Composes local transforms from the collider's object up to (excluding) the frame object,
// then applies the frame object's own rotation and scale and removes its planar angle.
// Only relative values enter, so the result does not jitter with the distance from the origin.
FrameMap MapOf(const Collider2D& c, const Rigidbody2D* body) {
    const Transform& t = c.transform();
    // Without a body the collider's own transform is the frame. The loop below then does nothing,
    // and the map holds just the object's world scale and tilt.
    const Transform& frame = body ? body->transform() : t;
    // Zero and the two unit points are enough to fix an affine map, so these three are carried
    // through the chain.
    Vector3 p[3] = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    // Goes from the innermost transform outwards, applying scale, then rotation, then translation
    // at each level. It stops before the frame, whose rotation and scale are applied below.
    for (const Transform* x = &t; x != nullptr && x != &frame; x = x->parent()) {
        const Quaternion r = x->localRotation();
        const Vector3 s = x->localScale(), o = x->localPosition();
        for (Vector3& v : p) v = r * Vector3::Scale(s, v) + o;
    }
    // The frame's position is deliberately absent here: the map is relative to the body's origin,
    // so moving the body does not change it.
    const Quaternion fr = frame.rotation();
    const Vector3 fs = frame.lossyScale();
    const Vector3 up = fr * Vector3::up();
    // This is the same angle that PoseOf gives the body. Removing it here keeps the planar
    // rotation from being counted twice, once in the shape and once in the pose.
    const float angle = std::atan2(-up.x, up.y) * kRadToDeg;
    Vector2 q[3];
    for (int i = 0; i < 3; ++i) {
        const Vector3 v = fr * Vector3::Scale(fs, p[i]);
        q[i] = Rotate({v.x, v.y}, -angle);
    }
    return {q[0], q[1] - q[0], q[2] - q[0]};
}

}  // namespace

// ---------------------------------------------------------------------------------------------

PhysicsSystem2D::PhysicsSystem2D() : _physics(std::make_unique<PhysicsWorld2D>()) {}

PhysicsSystem2D::~PhysicsSystem2D() = default;

PhysicsSystem2D* PhysicsSystem2D::Of(const World& world) {
    auto& reg = Registry();
    auto it = reg.find(&world);
    if (it == reg.end()) return nullptr;
    PhysicsSystem2D* s = it->second.Get();
    // An entry whose system is gone, or whose system belongs to another world, is dropped here, so
    // the caller sees no system at all.
    if (s == nullptr || &s->world() != &world) {
        reg.erase(it);
        return nullptr;
    }
    return s;
}

PhysicsSystem2D* PhysicsSystem2D::Install(World& world) {
    // Repeated calls return the system already installed for this world.
    if (PhysicsSystem2D* s = Of(world)) return s;
    GameObject* host = world.CreateGameObject("PhysicsSystem2D", world.persistentScene());
    auto* s = host->AddComponent<PhysicsSystem2D>();
    Registry()[&world] = Ref<PhysicsSystem2D>(s);
    return s;
}

Pose2D PhysicsSystem2D::PoseOf(const Transform& t) {
    const Vector3 p = t.position();
    // The planar angle follows the up axis, so a half turn about y (a mirrored sprite)
    // keeps angle 0.
    const Vector3 up = t.rotation() * Vector3::up();
    // An up axis of (0, 1) gives 0 degrees, and one of (-1, 0) gives atan2(1, 0), which is 90
    // degrees.
    return {{p.x, p.y}, std::atan2(-up.x, up.y) * kRadToDeg};
}

// Packs the handle's index into the upper 32 bits and its generation into the lower ones;
// ColliderOf unpacks the same layout. Index 5 with generation 2 becomes 0x0000000500000002.
uint64_t PhysicsSystem2D::UserDataOf(const Object& o) {
    const Handle h = o.handle();
    return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

Collider2D* PhysicsSystem2D::ColliderOf(uint64_t userData) {
    Handle h{static_cast<uint32_t>(userData >> 32), static_cast<uint32_t>(userData & 0xFFFFFFFFu)};
    if (!h) return nullptr;
    // The cast gives null when the handle resolves to nothing or to an object that is not a
    // collider, such as a body.
    return CastByType<Collider2D>(HandleTable::Resolve(h));
}

void PhysicsSystem2D::OnCreate() {
    // Scratch lists for deliveries and pair ends, two deep (a callback may nest one more).
    constexpr std::size_t kScratchDepth = 2;
    constexpr std::size_t kScratchRoom = 8;
    auto premake = [](auto& pool, std::size_t room) {
        pool.resize(kScratchDepth);
        for (auto& list : pool) list.reserve(room);
    };
    premake(_contactPool, kScratchRoom);
    premake(_targetScratch, kScratchRoom);
    premake(_colliderScratch, kScratchRoom);
    premake(_endedScratch, kScratchRoom);
    // Adding zero changes no count but runs the reserve steps for the components counted so far.
    CountComponent(0, 0);
    Ref<PhysicsSystem2D> self(this);
    // The hook holds a Ref instead of the bare pointer, so it does nothing once the system is
    // gone.
    _hook = world().AddPhaseHook(FramePhase::Physics, [self] {
        if (PhysicsSystem2D* s = self.Get()) s->Simulate(s->world().clock().fixedDeltaTime());
    });
}

void PhysicsSystem2D::OnDestroy() {
    if (_hook != 0) world().RemovePhaseHook(_hook);
    _hook = 0;
    auto& reg = Registry();
    auto it = reg.find(&world());
    // The entry is removed only if it names this system; another one registered for the same world
    // keeps its place.
    if (it != reg.end() && it->second.Get() == this) reg.erase(it);
    // The components outlive the native world: forget their ids.
    for (Rigidbody2D* rb : _bodies) rb->_body = {};
    for (Collider2D* c : _colliders) {
        c->_id = {};
        c->_attached.Reset();
    }
    _bodies.clear();
    _bodyTransforms.clear();
    _colliders.clear();
    _colliderTransforms.clear();
    _tracked.clear();
    _slots.clear();
    _live.clear();
    // A Deliver call still running further up the stack compares this counter, sees the change,
    // finds its pair missing from the emptied _live and stops.
    ++_liveRemovals;
    InvalidateSync();
}

// --- settings --------------------------------------------------------------------------------

void PhysicsSystem2D::SetLayerCollision(int a, int b, bool collide) { _physics->SetLayerCollision(a, b, collide); }

bool PhysicsSystem2D::GetLayerCollision(int a, int b) const { return _physics->GetLayerCollision(a, b); }

void PhysicsSystem2D::SetLayerCollisionMatrix(const std::array<uint32_t, 32>& rows) {
    for (int a = 0; a < 32; ++a) {
        for (int b = a; b < 32; ++b) {
            // Both rows must agree for a pair to collide. If row 1 has bit 3 set but row 3 has bit
            // 1 clear, layers 1 and 3 do not collide. Starting b at a visits each unordered pair
            // once.
            const bool collide = ((rows[a] >> b) & 1u) && ((rows[b] >> a) & 1u);
            if (_physics->GetLayerCollision(a, b) != collide) _physics->SetLayerCollision(a, b, collide);
        }
    }
}

// --- bodies ----------------------------------------------------------------------------------

void PhysicsSystem2D::CountComponent(int bodies, int colliders) {
    // The sum is made in a signed type and clamped, so a decrement at zero stays at zero instead
    // of wrapping to a huge count.
    _bodyComponents = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, static_cast<std::ptrdiff_t>(_bodyComponents) + bodies));
    _colliderComponents =
        static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, static_cast<std::ptrdiff_t>(_colliderComponents) + colliders));
    // Room is reserved when components are added, not when they leave.
    if (bodies < 0 || colliders < 0) return;
    _physics->ReserveSlots(_bodyComponents, _colliderComponents);
    auto grow = [](auto& v, std::size_t n) {
        // Growth at least doubles the capacity, so adding components one at a time does not
        // reallocate for each. With capacity 8, a need for 9 reserves 16.
        if (n > v.capacity()) v.reserve(std::max(n, v.capacity() * 2));
    };
    grow(_bodies, _bodyComponents);
    grow(_bodyTransforms, _bodyComponents);
    grow(_colliders, _colliderComponents);
    grow(_colliderTransforms, _colliderComponents);
    grow(_slots, _colliderComponents);
    // A body and a collider each have their own entry in this list, hence the sum.
    grow(_tracked, _bodyComponents + _colliderComponents);
    grow(_movedBodies, _bodyComponents);
    grow(_movedColliders, _colliderComponents);
    // Event buffers by the room the physics world keeps for a step's pairs and events.
    grow(_live, _physics->reservedPairs());
    grow(_stepItems, _physics->reservedEvents());
    // The pairs ended by one call are a subset of _live, so the same capacity is enough for them.
    for (LiveList& ended : _endedScratch) grow(ended, _live.capacity());
    for (auto& list : _colliderScratch) grow(list, _colliders.capacity());
}

// Keeps _tracked sorted by transform, which makes entries for one object adjacent; CollectMoved
// relies on that when an object carries a body and several colliders. The index is the position in
// _bodies or _colliders, as the body flag says.
void PhysicsSystem2D::Track(const Transform& t, bool body, std::size_t index) {
    auto it = std::lower_bound(_tracked.begin(), _tracked.end(), &t, TrackedLess);
    _tracked.insert(it, Tracked{&t, static_cast<std::uint32_t>(index), body});
}

// Drops one entry and closes the gap in the indices of the same kind. After body 2 is removed,
// bodies 3 and 4 are tracked as 2 and 3, which matches the erase the caller makes in its own
// lists.
void PhysicsSystem2D::Untrack(bool body, std::size_t index) {
    std::erase_if(_tracked, [&](const Tracked& e) { return e.body == body && e.index == index; });
    for (Tracked& e : _tracked) {
        if (e.body == body && e.index > index) --e.index;
    }
}

// Handles two cases. A body without a valid native counterpart gets one, while a body that
// DeactivateBody had put to rest keeps its own and gets the current pose and simulated flag again.
// Either way the colliders around it are then re-homed.
void PhysicsSystem2D::AddBody(Rigidbody2D& rb) {
    InvalidateSync();
    // SyncTransforms works from the world's list of changed watched transforms, so an unwatched
    // body would be missed by a partial sync.
    rb.transform().Watch();
    const Pose2D pose = PoseOf(rb.transform());
    if (!_physics->IsValid(rb._body)) {
        // A copy is filled in, so the pose and user data do not end up in the component's own
        // settings.
        BodyDef2D def = rb._def;
        def.pose = pose;
        def.userData = UserDataOf(rb);
        rb._body = _physics->CreateBody(def);
        if (!rb._body.valid()) {
            Log::Dev("Rigidbody2D: the physics body of '" + rb.name() + "' could not be created");
            return;
        }
        // The overrides need an existing body to act on, so they follow its creation.
        if (rb._massOverride) _physics->SetMass(rb._body, rb._mass);
        if (rb._centerOverride) _physics->SetLocalCenterOfMass(rb._body, rb._center);
        Track(rb.transform(), true, _bodies.size());
        _bodies.push_back(&rb);
        _bodyTransforms.push_back(&rb.transform());
    } else {
        _physics->SetPose(rb._body, pose);
        _physics->SetSimulated(rb._body, rb._def.simulated);
    }
    // Records what the native body now has, so the next SyncBody finds no difference for an
    // unmoved transform.
    rb._synced = pose;
    RefreshAttachments(nullptr, &rb);
}

// Ends the pairs, so that the other sides hear of the exit, and switches simulation off but keeps
// the native body. AddBody can then resume it without creating a new one.
void PhysicsSystem2D::DeactivateBody(Rigidbody2D& rb) {
    InvalidateSync();
    if (!_physics->IsValid(rb._body)) return;
    EndPairsOfBody(rb);
    _physics->SetSimulated(rb._body, false);
}

// The order matters. Pairs end while the colliders still name this body, then the colliders move
// to the next body up the hierarchy or to none, and only then is the native body destroyed, when
// no collider should depend on it.
void PhysicsSystem2D::RemoveBody(Rigidbody2D& rb) {
    InvalidateSync();
    if (!_physics->IsValid(rb._body)) return;
    EndPairsOfBody(rb);
    // Passing the body as leaving makes NearestBody skip it although its native id is still valid
    // at this point.
    RefreshAttachments(&rb, &rb);
    _physics->DestroyBody(rb._body);
    rb._body = {};
    if (auto it = std::find(_bodies.begin(), _bodies.end(), &rb); it != _bodies.end()) {
        // The position must be taken before either erase, and the three lists must lose the same
        // index.
        Untrack(true, static_cast<std::size_t>(it - _bodies.begin()));
        _bodyTransforms.erase(_bodyTransforms.begin() + (it - _bodies.begin()));
        _bodies.erase(it);
    }
}

namespace {

// A list taken from a pool of cleared lists and put back on scope exit, so that nested
// calls each get their own and a steady frame allocates nothing.
template <class T>
class PooledList {
public:
    explicit PooledList(std::vector<std::vector<T>>& pool) : _pool(pool) {
        // With an empty pool the list starts without a buffer. It still joins the pool at the end,
        // so deeper nesting enlarges the pool for later calls.
        if (!pool.empty()) {
            _list = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~PooledList() {
        // clear keeps the capacity, which the move then hands back to the pool.
        _list.clear();
        _pool.push_back(std::move(_list));
    }
    // A copy would return a second list to the pool for one taken.
    PooledList(const PooledList&) = delete;
    PooledList& operator=(const PooledList&) = delete;
    std::vector<T>& operator*() { return _list; }

private:
    std::vector<std::vector<T>>& _pool;
    std::vector<T> _list;
};

}  // namespace

void PhysicsSystem2D::EndPairsOfBody(Rigidbody2D& rb) {
    // The colliders are gathered before any pair ends, because the exit callbacks may change
    // _colliders while it would be walked.
    PooledList<Collider2D*> pooled(_colliderScratch);
    std::vector<Collider2D*>& mine = *pooled;
    for (Collider2D* c : _colliders)
        if (c->_attached.Get() == &rb) mine.push_back(c);
    for (Collider2D* c : mine) {
        // The id is tested here and not while gathering, since a callback for an earlier collider
        // may have removed this one's shape. The false means that the body's own colliders are not
        // told, just the other sides.
        if (c->_id.valid()) EndPairsOf(*c, false);
    }
}

// --- colliders -------------------------------------------------------------------------------

Rigidbody2D* PhysicsSystem2D::NearestBody(const Collider2D& c, const Rigidbody2D* leaving) const {
    // The walk starts at the collider's own object, so a body there wins over one on a parent.
    // Bodies without a valid native id, and the one named by leaving, are passed over.
    for (const Transform* t = &c.transform(); t != nullptr; t = t->parent()) {
        if (Rigidbody2D* rb = t->gameObject().FindComponent<Rigidbody2D>(
                [&](const Rigidbody2D& b) { return &b != leaving && _physics->IsValid(b._body); })) {
            return rb;
        }
    }
    return nullptr;
}

bool PhysicsSystem2D::BuildDef(const Collider2D& c, const Rigidbody2D* body, ColliderDef2D& d) const {
    ColliderDef2D local;
    // On failure d is left as the caller passed it.
    if (!c.FillShape(local)) return false;
    const FrameMap m = MapOf(c, body);
    d = ColliderDef2D{};
    d.layer = ClampLayer(c.gameObject().layer());
    d.isTrigger = c._isTrigger;
    d.material = c._material;
    d.density = c._density;
    d.userData = UserDataOf(c);
    d.shape = local.shape;
    d.direction = local.direction;
    const Vector2 off = c._offset;
    const float sx = m.x.magnitude(), sy = m.y.magnitude();
    // The tolerance grows with the scale and does not fall below 1e-5. At a scale of 100 it is
    // 1e-3.
    const float eps = 1e-5f * std::max({sx, sy, 1.0f});
    // aligned means that each local axis stays on its own body axis, quarter that the two trade
    // places. The sign does not matter, so flips count too.
    const bool aligned = std::fabs(m.x.y) <= eps && std::fabs(m.y.x) <= eps;
    const bool quarter = std::fabs(m.x.x) <= eps && std::fabs(m.y.y) <= eps;
    switch (local.shape) {
    case ShapeKind2D::Box: {
        d.offset = m(off);
        if (aligned || quarter) {
            // A box stays a box in these two cases. Size (4, 1) with scale 2 on x and a quarter
            // turn becomes (8, 1) and is then swapped to (1, 8).
            d.size = {sx * local.size.x, sy * local.size.y};
            if (quarter) std::swap(d.size.x, d.size.y);
        } else {
            // At an oblique angle or under shear the result is no axis-aligned box in the body
            // frame, so the four corners are mapped and sent as a polygon. They are stored
            // relative to d.offset, which already holds the mapped center.
            const Vector2 h = local.size * 0.5f;
            d.shape = ShapeKind2D::Polygon;
            for (Vector2 k : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}})
                d.points.push_back(m(off + k) - d.offset);
        }
        break;
    }
    case ShapeKind2D::Circle:
        d.offset = m(off);
        // A circle cannot be stretched, so the larger scale decides: radius 1 under scale (2, 3)
        // becomes 3.
        d.radius = local.radius * std::max(sx, sy);
        break;
    case ShapeKind2D::Capsule:
        // Capsules stay axis-aligned in the body frame; a quarter turn swaps the axis.
        d.offset = m(off);
        d.size = {sx * local.size.x, sy * local.size.y};
        if (quarter) {
            std::swap(d.size.x, d.size.y);
            d.direction = d.direction == CapsuleDirection2D::Vertical ? CapsuleDirection2D::Horizontal
                                                                      : CapsuleDirection2D::Vertical;
        }
        break;
    case ShapeKind2D::Polygon:
    case ShapeKind2D::Edge:
    case ShapeKind2D::Chain:
        // Here the offset is worked into the points themselves, and d.offset keeps its default.
        for (Vector2 p : local.points) d.points.push_back(m(p + off));
        break;
    }
    return true;
}

// Finds the owning body, creates the native shape for it and records the placement that later
// syncs compare with. A shape that cannot be built leaves the collider listed but without an id,
// and RebuildShape tries again.
void PhysicsSystem2D::CreateNative(Collider2D& c, const Rigidbody2D* leaving) {
    InvalidateSync();
    c.transform().Watch();
    Rigidbody2D* rb = NearestBody(c, leaving);
    ColliderDef2D def;
    c._id = {};
    // Set before the shape is built, so the attachment is known even if building fails.
    c._attached = Ref<Rigidbody2D>(rb);
    if (!BuildDef(c, rb, def)) {
        Log::Dev("Collider2D: '" + c.name() + "' has no usable shape");
        return;
    }
    const Pose2D pose = PoseOf(c.transform());
    // Without a body an empty id is passed, and the pose tells where the collider stands.
    c._id = _physics->CreateCollider(rb ? rb->_body : BodyId{}, def, pose);
    if (!c._id.valid()) {
        Log::Dev("Collider2D: the shape of '" + c.name() + "' is degenerate");
        return;
    }
    TakeSlot(c);
    // SyncCollider measures changes against these values, so they must describe the shape just
    // created.
    const FrameMap m = MapOf(c, rb);
    c._mapOrigin = m.origin;
    c._mapX = m.x;
    c._mapY = m.y;
    c._staticPose = pose;
    c._parentSeen = c.transform().parent();
}

// Drops the native shape without raising any callback; callers that need exits run EndPairsOf
// first, while the id still matches the live pairs. It may be called without a valid id and then
// just resets the attachment.
void PhysicsSystem2D::DestroyNative(Collider2D& c) {
    InvalidateSync();
    if (c._id.valid()) {
        // The slot is found through the id, so it is released before the id is cleared.
        FreeSlot(c);
        _physics->DestroyCollider(c._id);
    }
    c._id = {};
    c._attached.Reset();
}

Collider2D* PhysicsSystem2D::ColliderAt(ColliderId id) const {
    if (id.index >= _slots.size()) return nullptr;
    Collider2D* c = _slots[id.index].collider;
    // An index can be taken again by a later collider. Comparing the whole id rejects one that
    // belonged to an earlier holder.
    return c != nullptr && c->_id == id ? c : nullptr;
}

void PhysicsSystem2D::TakeSlot(Collider2D& c) {
    // Slots are addressed directly by id index, so the list grows to index + 1: index 7 needs 8
    // slots.
    if (c._id.index >= _slots.size()) _slots.resize(c._id.index + 1);
    ColliderSlot& slot = _slots[c._id.index];
    slot.collider = &c;
    slot.receivers.id = {};  // made for an earlier holder
}

void PhysicsSystem2D::FreeSlot(const Collider2D& c) {
    // The slot is cleared only while it still names this collider, so a newer holder of the same
    // index is left alone.
    if (c._id.index < _slots.size() && _slots[c._id.index].collider == &c) _slots[c._id.index].collider = nullptr;
}

void PhysicsSystem2D::AddCollider(Collider2D& c) {
    InvalidateSync();
    // Adding a collider twice has no effect.
    if (std::find(_colliders.begin(), _colliders.end(), &c) != _colliders.end()) return;
    // The size before the push is the index the collider is about to get.
    Track(c.transform(), false, _colliders.size());
    _colliders.push_back(&c);
    _colliderTransforms.push_back(&c.transform());
    CreateNative(c, nullptr);
}

void PhysicsSystem2D::RemoveCollider(Collider2D& c) {
    InvalidateSync();
    // Exits go out while the id is valid. The false keeps the removed collider's own side from
    // being notified.
    if (c._id.valid()) EndPairsOf(c, false);
    DestroyNative(c);
    // The position is looked up after the callbacks, because they may have changed the list.
    if (auto it = std::find(_colliders.begin(), _colliders.end(), &c); it != _colliders.end()) {
        Untrack(false, static_cast<std::size_t>(it - _colliders.begin()));
        _colliderTransforms.erase(_colliderTransforms.begin() + (it - _colliders.begin()));
        _colliders.erase(it);
    }
}

void PhysicsSystem2D::RebuildShape(Collider2D& c) {
    InvalidateSync();
    if (std::find(_colliders.begin(), _colliders.end(), &c) == _colliders.end()) return;
    if (!c._id.valid()) {  // an unusable shape earlier: try again
        CreateNative(c, nullptr);
        return;
    }
    // The shape is exchanged under the same id, so the slot and the pairs in _live stay valid and
    // no exits are raised.
    Rigidbody2D* rb = c._attached.Get();
    ColliderDef2D def;
    if (!BuildDef(c, rb, def) || !_physics->SetShape(c._id, def)) {
        Log::Dev("Collider2D: the new shape of '" + c.name() + "' is unusable; the old one stays");
    }
    // The new placement is recorded even when the shape was refused. Otherwise SyncCollider would
    // see the same difference again and retry whenever it looked.
    const FrameMap m = MapOf(c, rb);
    c._mapOrigin = m.origin;
    c._mapX = m.x;
    c._mapY = m.y;
}

void PhysicsSystem2D::RefreshAttachments(const Rigidbody2D* leaving, const Rigidbody2D* around) {
    InvalidateSync();
    // A body is the nearest only for colliders on or under its object; others keep
    // theirs (a re-parented one is re-homed by the next sync).
    const Transform* root = around != nullptr ? &around->transform() : nullptr;
    auto concerns = [&](const Collider2D& c) {
        // Three cases count without a search up the hierarchy: no body was named, the collider has
        // no native shape yet, or it is attached to the named body already.
        if (root == nullptr || !c._id.valid() || c._attached.Get() == around) return true;
        for (const Transform* t = &c.transform(); t != nullptr; t = t->parent()) {
            if (t == root) return true;
        }
        return false;
    };
    PooledList<Collider2D*> pooled(_colliderScratch);
    std::vector<Collider2D*>& all = *pooled;
    // Room by the list's own room: a growing list reallocates the copy only as it grows itself.
    all.reserve(_colliders.capacity());
    all.assign(_colliders.begin(), _colliders.end());
    bool listTouched = false;  // ending pairs and re-creating run callbacks
    for (Collider2D* c : all) {
        // Once callbacks have run, a pointer in the copy may be stale. It is therefore searched
        // for in the current list before it is used; until then the search is skipped.
        if (listTouched && std::find(_colliders.begin(), _colliders.end(), c) == _colliders.end()) continue;
        if (!concerns(*c)) continue;
        Rigidbody2D* rb = NearestBody(*c, leaving);
        // A collider without a shape goes on even if its body is unchanged, which gives it another
        // attempt.
        if (rb == c->_attached.Get() && c->_id.valid()) continue;
        listTouched = true;
        // The collider lives on under a new id, so both sides are told of the exit. This must come
        // before DestroyNative, because _live is keyed by the old id; renewed contact then counts
        // as an enter.
        if (c->_id.valid()) EndPairsOf(*c, true);
        DestroyNative(*c);
        CreateNative(*c, leaving);
    }
}

// --- the step --------------------------------------------------------------------------------

void PhysicsSystem2D::CollectMoved(const Transform& t) {
    // One transform can have several entries, which the sort keeps together, so the loop runs on
    // until the transform changes.
    for (auto it = std::lower_bound(_tracked.begin(), _tracked.end(), &t, TrackedLess);
         it != _tracked.end() && it->transform == &t; ++it) {
        (it->body ? _movedBodies : _movedColliders).push_back(it->index);
    }
    for (int i = 0, n = t.childCount(); i < n; ++i) {
        const Transform* child = t.GetChild(i);
        // An unwatched child is skipped with its whole subtree, which relies on the ancestors of a
        // watched transform being watched as well.
        if (child->watched()) CollectMoved(*child);
    }
}

void PhysicsSystem2D::SyncBody(std::size_t i) {
    Rigidbody2D* rb = _bodies[i];
    // An inactive body is left alone here; AddBody sets its pose when it comes back.
    if (!rb->gameObject().activeInHierarchy()) return;
    const Pose2D p = PoseOf(rb->transform());
    // A pose that WriteBack has just stored compares equal, so the simulation's own movement is
    // not pushed back into it.
    if (!Same(p, rb->_synced)) {
        _physics->SetPose(rb->_body, p);
        rb->_synced = p;
    }
}

// Returns true if the collider now belongs to another body. The change is left to the caller,
// since it raises callbacks, and the other checks are skipped because the shape will be created
// anew.
bool PhysicsSystem2D::SyncCollider(std::size_t i) {
    Collider2D* c = _colliders[i];
    if (!c->_id.valid()) return false;
    if (c->transform().parent() != c->_parentSeen) {  // re-parented: maybe another body
        c->_parentSeen = c->transform().parent();
        // If the nearest body is the same after re-parenting, the code goes on, and the map
        // comparison below catches the changed placement.
        if (NearestBody(*c, nullptr) != c->_attached.Get()) return true;
    }
    const int layer = ClampLayer(c->gameObject().layer());
    if (layer != _physics->layer(c->_id)) _physics->SetLayer(c->_id, layer);
    Rigidbody2D* rb = c->_attached.Get();
    // Without a body, moves and planar turns go through the pose, which is cheaper than a new
    // shape.
    if (rb == nullptr) {
        const Pose2D p = PoseOf(c->transform());
        if (!Same(p, c->_staticPose)) {
            _physics->SetColliderPose(c->_id, p);
            c->_staticPose = p;
        }
    }
    const FrameMap m = MapOf(*c, rb);
    // Reached when the placement within the frame changed, for example by a new scale or by a
    // child shifted against its body. Moving the body together with its colliders leaves the map
    // as it is.
    if (!Near(m.origin, c->_mapOrigin) || !Near(m.x, c->_mapX) || !Near(m.y, c->_mapY)) RebuildShape(*c);
    return false;
}

void PhysicsSystem2D::SyncTransforms() {
    // The walk reads only the (watched) transforms of bodies and colliders and of their
    // ancestors, their layers and active states, and this system's own lists: the world
    // lists the watched transforms that changed, so after a complete walk only the
    // bodies and colliders on or under those need a look.
    World& w = world();
    const std::span<Transform* const> moved = w.movedTransforms();
    // Nothing watched has moved since the last complete state, so a scene at rest costs no walk.
    if (_syncValid && moved.empty()) return;
    const bool all = !_syncValid;
    _movedBodies.clear();
    _movedColliders.clear();
    if (!all) {
        for (const Transform* t : moved) {
            if (t == nullptr) continue;
            bool nested = false;  // listed with an ancestor: that one's walk covers it
            // Without this test a child listed next to its parent would be collected twice, as
            // CollectMoved already descends from the parent.
            for (const Transform* p = t->parent(); p != nullptr && !nested; p = p->parent()) nested = p->moved();
            if (!nested) CollectMoved(*t);
        }
        // In list order, as a complete walk would visit them.
        std::sort(_movedBodies.begin(), _movedBodies.end());
        std::sort(_movedColliders.begin(), _movedColliders.end());
    }
    // Cleared only after the loop above has finished with the list and the moved() flags.
    w.ClearMovedTransforms();
    bool rehome = false;
    if (all) {
        for (std::size_t i = 0; i < _bodies.size(); ++i) SyncBody(i);
        // SyncCollider stands to the left of the || on purpose: the other way round, the first
        // true would keep the remaining colliders from being synced.
        for (std::size_t i = 0; i < _colliders.size(); ++i) rehome = SyncCollider(i) || rehome;
    } else {
        for (std::uint32_t i : _movedBodies) SyncBody(i);
        for (std::uint32_t i : _movedColliders) rehome = SyncCollider(i) || rehome;
    }
    // This comes after the walk, in which RebuildShape may call InvalidateSync, and before
    // RefreshAttachments, whose own call then stands and leads to a complete walk next time.
    _syncValid = true;
    // Ending pairs raises callbacks that may change the collider list: after the walk.
    if (rehome) RefreshAttachments(nullptr);
}

void PhysicsSystem2D::Simulate(float dt) {
    // Transform changes go in before the step so that it works with current poses. The results are
    // written back before the events go out, so callbacks read the transforms as they are after
    // the step.
    SyncTransforms();
    _physics->Step(dt);
    ++_steps;
    WriteBack();
    DispatchStepEvents();
}

void PhysicsSystem2D::WriteBack() {
    for (Rigidbody2D* rb : _bodies) {
        if (!rb->_def.simulated || rb->_def.type == BodyType2D::Static) continue;
        // The pose first: the step has just read it, while the object is seldom in cache.
        const Pose2D p = _physics->pose(rb->_body);
        // A body at rest reports the pose it had, which ends its turn before its object is
        // touched.
        if (Same(p, rb->_synced)) continue;
        if (!rb->gameObject().activeInHierarchy() || !rb->enabled()) continue;
        Transform& t = rb->transform();
        // The simulation knows no depth, so the object's z is carried over.
        const float z = t.position().z;
        t.SetPosition({p.position.x, p.position.y, z});
        // Just the change of angle is applied, on top of the present rotation, so a tilt or a
        // mirrored sprite survives. From 170 to -170 degrees the raw difference is -340, which
        // wraps to 20.
        const float delta = WrapDegrees(p.angle - rb->_synced.angle);
        if (std::fabs(delta) > kAngleTolerance)
            t.SetRotation(Quaternion::AngleAxis(delta, Vector3::forward()) * t.rotation());
        // The pose is read back from the transform instead of storing p, because the trip through
        // the quaternion may round it. The next SyncBody then compares like with like and leaves
        // the body's own pose alone.
        rb->_synced = PoseOf(t);
    }
}

// _live is sorted by key, so this is a binary search. An absent key gives end().
PhysicsSystem2D::LiveList::iterator PhysicsSystem2D::LiveFind(const PhysicsWorld2D::PairKey& key) {
    auto it = std::lower_bound(_live.begin(), _live.end(), key, LiveKeyLess);
    return it != _live.end() && it->first == key ? it : _live.end();
}

bool PhysicsSystem2D::LiveHas(const PhysicsWorld2D::PairKey& key) const {
    auto it = std::lower_bound(_live.begin(), _live.end(), key, LiveKeyLess);
    return it != _live.end() && it->first == key;
}

// Inserts at the sorted position or replaces the entry. The result says whether the pair was live
// already, which is how a stay is told from a new enter.
bool PhysicsSystem2D::LivePut(const PhysicsWorld2D::PairKey& key, const LivePair& pair) {
    auto it = std::lower_bound(_live.begin(), _live.end(), key, LiveKeyLess);
    if (it != _live.end() && it->first == key) {
        it->second = pair;
        return true;
    }
    _live.insert(it, {key, pair});
    return false;
}

void PhysicsSystem2D::DispatchStepEvents() {
    using Kind = ContactEventKind2D;
    // Only Step rewrites the list, and the callbacks below cannot step.
    const std::span<const ContactEvent2D> events = _physics->events();
    std::vector<StepItem>& items = _stepItems;
    items.clear();

    // Decide once per pair (its two sides are adjacent): a step's exit counts only for a
    // pair still live here; a stay of a pair that was ended meanwhile is a new enter.
    PhysicsWorld2D::PairKey last;
    bool haveLast = false;
    int decision = 0;  // 0 skip, 1 as reported, 2 as an enter
    bool anyPut = false, erasedAfterPut = false;  // an exit here may have ended a pair put here
    for (size_t i = 0; i < events.size(); ++i) {
        const ContactEvent2D& e = events[i];
        const int k = static_cast<int>(e.kind);
        // This arithmetic relies on the enum's order: three trigger kinds, then three collision
        // kinds, each as enter, stay, exit. A value of 5 gives a collision with phase 2, an exit.
        const bool trigger = k < 3;
        const int phase = k % 3;
        // Sorting the two ids gives both sides of a pair the same key, whichever of them is the
        // receiver.
        PhysicsWorld2D::PairKey key{static_cast<uint8_t>(trigger ? 0 : 1), std::min(e.receiver, e.other),
                                    std::max(e.receiver, e.other)};
        if (!haveLast || key != last) {
            last = key;
            haveLast = true;
            if (phase == 2) {
                // An exit for a pair that EndPairsOf has already ended finds nothing here and is
                // dropped, so the exit is not reported twice.
                auto it = LiveFind(key);
                decision = it != _live.end() ? 1 : 0;
                if (it != _live.end()) {
                    _live.erase(it);
                    ++_liveRemovals;
                    // If an erase follows a put, removalsBefore is set one lower below. The
                    // counters then differ from the start, and non-exit items are checked with
                    // LiveHas.
                    erasedAfterPut = erasedAfterPut || anyPut;
                }
            } else {
                // A collider counts only while it holds the id the event names.
                Collider2D* a = ColliderAt(e.receiver);
                Collider2D* b = ColliderAt(e.other);
                if (a == nullptr || b == nullptr) {
                    decision = 0;
                } else {
                    LivePair lp;
                    // The references follow the order of the ids and not who receives, so lo and
                    // hi match the key.
                    lp.lo = Ref<Collider2D>(e.receiver == key.lo ? a : b);
                    lp.hi = Ref<Collider2D>(e.receiver == key.lo ? b : a);
                    const bool wasLive = LivePut(key, lp);
                    anyPut = true;
                    // An enter stays an enter even if the pair was live; a stay passes as a stay
                    // only for a pair known before.
                    decision = (phase == 1 && wasLive) ? 1 : 2;
                }
            }
        }
        if (decision == 0) continue;
        Kind kind = e.kind;
        if (decision == 2) kind = trigger ? Kind::TriggerEnter : Kind::CollisionEnter;
        // The index is stored so that the second loop can reach the contacts without copying them.
        items.push_back({kind, key, i});
    }

    // Every item but an exit names a pair made live above; only a removal since can end one.
    const std::uint64_t removalsBefore = erasedAfterPut ? _liveRemovals - 1 : _liveRemovals;
    // All decisions are made before the first callback, so user code runs against a _live list
    // that already reflects the whole step.
    for (const StepItem& item : items) {
        const ContactEvent2D& e = events[item.index];
        Collider2D* recv = ColliderAt(e.receiver);
        if (recv == nullptr) continue;
        const bool exit = item.kind == Kind::TriggerExit || item.kind == Kind::CollisionExit;
        // An exit still reaches a receiver whose other side has since taken a new id.
        Collider2D* other = ColliderAt(e.other);
        if (other == nullptr && exit) other = ColliderOf(e.otherUserData);
        if (other == nullptr) continue;
        if (!recv->isActiveAndEnabled() || recv->destroyPending()) continue;
        // The search is needed only if a pair has been removed in the meantime; an unchanged
        // counter settles it for free.
        if (!exit && _liveRemovals != removalsBefore && !LiveHas(item.key)) continue;
        const bool collision = item.key.kind == 1;
        // Exits carry neither contacts nor a key. Their pair has left _live already, so with a key
        // Deliver would stop after its first callback.
        Deliver(item.kind, *recv, *other, collision && !exit ? &e.contacts : nullptr, exit ? nullptr : &item.key);
    }
}

void PhysicsSystem2D::EndPairsOf(Collider2D& c, bool notifySelf) {
    // The ended pairs are copied out, since callbacks may change _live or come back into this
    // function.
    PooledList<LiveEntry> pooled(_endedScratch);
    LiveList& ended = *pooled;
    for (const LiveEntry& e : _live)
        if (e.first.lo == c._id || e.first.hi == c._id) ended.push_back(e);
    if (ended.empty()) return;
    // Removed before any callback runs, so a nested call does not report the same exits again.
    std::erase_if(_live, [&](const LiveEntry& e) { return e.first.lo == c._id || e.first.hi == c._id; });
    ++_liveRemovals;
    const Ref<Collider2D> self(&c);
    for (const auto& [key, pair] : ended) {
        const ContactEventKind2D kind =
            key.kind == 0 ? ContactEventKind2D::TriggerExit : ContactEventKind2D::CollisionExit;
        const Ref<Collider2D> otherRef = key.lo == c._id ? pair.hi : pair.lo;
        Collider2D* other = otherRef.Get();
        // The other side hears first, and only if it still has a shape and is active.
        if (other != nullptr && other->_id.valid() && other->isActiveAndEnabled() && !other->destroyPending())
            Deliver(kind, *other, c, nullptr, nullptr);
        // Both references are resolved again, because the callback just made may have destroyed
        // either collider.
        Collider2D* me = self.Get();
        other = otherRef.Get();
        if (notifySelf && me != nullptr && other != nullptr && me->isActiveAndEnabled())
            Deliver(kind, *me, *other, nullptr, nullptr);
    }
}

PhysicsSystem2D::ListStamp PhysicsSystem2D::ListStamp::Of(const GameObject& o) {
    const auto& list = o.components();
    // Size and last handle stand in for the whole component list. Swapping the last component for
    // a new one keeps the size but changes the handle.
    return {list.size(), list.empty() ? Handle{} : list.back()->handle()};
}

void PhysicsSystem2D::CollectTargets(const GameObject& o, std::vector<Target>& out) {
    for (const auto& comp : o.components()) {
        IPhysicsCallbacks2D* cb = CastByType<IPhysicsCallbacks2D>(comp.get());
        if (cb != nullptr) out.push_back({Ref<Component>(comp.get()), cb});
    }
}

const PhysicsSystem2D::Receivers* PhysicsSystem2D::ReceiversOf(Collider2D& c) {
    // The cache lives in the collider's slot, so a collider that does not hold one has no cached
    // receivers.
    if (ColliderAt(c._id) != &c) return nullptr;
    Receivers& r = _slots[c._id.index].receivers;
    const Rigidbody2D* body = c.attachedRigidbody();
    // A body on the collider's own object counts as none here; otherwise the same components would
    // be collected twice.
    const GameObject* bodyObject =
        body != nullptr && &body->gameObject() != &c.gameObject() ? &body->gameObject() : nullptr;
    const ListStamp own = ListStamp::Of(c.gameObject());
    const ListStamp bodyStamp = bodyObject != nullptr ? ListStamp::Of(*bodyObject) : ListStamp{};
    // The list is rebuilt when the id, the body's object or either component list has changed.
    // TakeSlot clears the id, so a new holder of the slot does not inherit the previous one's
    // receivers.
    if (r.id != c._id || r.bodyObject != bodyObject || r.own != own || r.body != bodyStamp) {
        r.id = c._id;
        r.bodyObject = bodyObject;
        r.own = own;
        r.body = bodyStamp;
        r.count = 0;
        r.fits = true;
        auto collect = [&r](const GameObject& o) {
            for (const auto& comp : o.components()) {
                IPhysicsCallbacks2D* cb = CastByType<IPhysicsCallbacks2D>(comp.get());
                if (cb == nullptr) continue;
                if (r.count == Receivers::kCapacity) {
                    // Too many receivers for the fixed array: the function then returns null and
                    // Deliver collects them itself. The flag stays cached, so the attempt is not
                    // repeated while the stamps match.
                    r.fits = false;
                    return;
                }
                r.targets[r.count++] = {Ref<Component>(comp.get()), cb};
            }
        };
        collect(c.gameObject());
        if (bodyObject != nullptr && r.fits) collect(*bodyObject);
    }
    return r.fits ? &r : nullptr;
}

void PhysicsSystem2D::Deliver(ContactEventKind2D kind, Collider2D& receiver, Collider2D& other,
                              const std::vector<ContactPoint2D>* contacts,
                              const PhysicsWorld2D::PairKey* liveKey) {
    if (receiver.world().tearingDown()) return;  // no callbacks while the world is destroyed
    // The receivers as they are now (a callback may add components or re-home the
    // collider): the first few without a heap block (this runs for every stay).
    constexpr std::size_t kInlineTargets = 8;
    // Targets are copied before any callback, because a callback may rebuild the cached list or
    // make _slots reallocate.
    std::array<Target, kInlineTargets> inlineTargets;
    std::vector<Target> moreTargets;
    std::size_t targetCount = 0;
    auto add = [&](const Target& t) {
        if (targetCount < kInlineTargets) {
            inlineTargets[targetCount] = t;
        } else {
            moreTargets.push_back(t);
        }
        ++targetCount;
    };
    if (const Receivers* cached = _receiverCache ? ReceiversOf(receiver) : nullptr) {
        for (std::size_t i = 0; i < cached->count; ++i) add(cached->targets[i]);
    } else {
        // The block ends before the callbacks start, so this scratch list is back in the pool when
        // a nested delivery needs one.
        PooledList<Target> pooled(_targetScratch);
        std::vector<Target>& found = *pooled;
        CollectTargets(receiver.gameObject(), found);
        Rigidbody2D* body = receiver.attachedRigidbody();
        if (body != nullptr && &body->gameObject() != &receiver.gameObject()) CollectTargets(body->gameObject(), found);
        for (const Target& t : found) add(t);
    }
    if (targetCount == 0) return;

    const Ref<Collider2D> otherRef(&other);
    const Ref<Collider2D> recvRef(&receiver);
    const bool collision = kind == ContactEventKind2D::CollisionEnter ||
                           kind == ContactEventKind2D::CollisionStay || kind == ContactEventKind2D::CollisionExit;
    Collision2D col;
    // The contact list comes from a pool of buffers kept by the system (a callback may
    // deliver again), so a steady stay allocates nothing.
    struct PooledContacts {
        std::vector<std::vector<ContactPoint2D>>& pool;
        std::vector<ContactPoint2D>& list;
        ~PooledContacts() {
            list.clear();
            pool.push_back(std::move(list));
        }
    };
    if (!_contactPool.empty()) {
        col.contacts = std::move(_contactPool.back());
        _contactPool.pop_back();
    }
    // Declared after col and therefore destroyed before it, so the list it refers to still exists
    // when its buffer returns to the pool, on early returns too.
    const PooledContacts pooled{_contactPool, col.contacts};
    if (collision) {
        col.collider = &other;
        col.gameObject = &other.gameObject();
        col.rigidbody = other.attachedRigidbody();
        col.ownCollider = &receiver;
        // Without contacts, as for an exit, the list stays empty.
        if (contacts) col.contacts.assign(contacts->begin(), contacts->end());
    }
    // Both sides stand and the pair is live (the caller found it so) until a callback runs.
    Collider2D* o = &other;
    bool calledBack = false;
    std::uint64_t liveChecked = _liveRemovals;
    for (std::size_t i = 0; i < targetCount; ++i) {
        const Target& target = i < kInlineTargets ? inlineTargets[i] : moreTargets[i - kInlineTargets];
        Component* comp = target.component.Get();
        if (calledBack) {  // an earlier callback may have removed a side or ended the pair
            calledBack = false;
            o = otherRef.Get();
            // With either side gone, the remaining receivers are not called.
            if (o == nullptr || recvRef.Get() == nullptr) return;
            // The key is searched for only when some pair was removed since the last check.
            // Finding it alive updates liveChecked, so the next receiver can skip the search
            // again.
            if (liveKey != nullptr && _liveRemovals != liveChecked) {
                if (!LiveHas(*liveKey)) return;
                liveChecked = _liveRemovals;
            }
        }
        // A receiver that was removed, disabled or marked for destruction is skipped; the ones
        // after it still get the event.
        if (comp == nullptr || !comp->isActiveAndEnabled() || comp->destroyPending()) continue;
        calledBack = true;
        IPhysicsCallbacks2D* cb = target.callbacks;
        switch (kind) {
        case ContactEventKind2D::TriggerEnter: cb->OnTriggerEnter2D(*o); break;
        case ContactEventKind2D::TriggerStay: cb->OnTriggerStay2D(*o); break;
        case ContactEventKind2D::TriggerExit: cb->OnTriggerExit2D(*o); break;
        case ContactEventKind2D::CollisionEnter: cb->OnCollisionEnter2D(col); break;
        case ContactEventKind2D::CollisionStay: cb->OnCollisionStay2D(col); break;
        case ContactEventKind2D::CollisionExit: cb->OnCollisionExit2D(col); break;
        }
    }
}

}  // namespace engine
