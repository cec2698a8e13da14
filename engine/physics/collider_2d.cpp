/*
 * Ties each collider component to its counterpart in the physics world. OnEnable hands the
 * component to the world's PhysicsSystem2D and OnDisable takes it back. Setters store the new
 * value on the component first and forward it only while a physics collider exists, so a change
 * made while disabled is kept. Shape changes go through RebuildShape to the system, and each
 * subclass describes its shape in FillShape.
 */
#include "engine/physics/collider_2d.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

Rigidbody2D* Collider2D::attachedRigidbody() const { return _attached.Get(); }


// --- Collider2D ------------------------------------------------------------------------------

Collider2D::~Collider2D() {
    // Undoes the count made in OnAttach. It goes through _countedBy because _system is set only on
    // enabling, and a collider may be destroyed without ever having been enabled.
    if (PhysicsSystem2D* s = _countedBy.Get()) s->CountComponent(0, -1);
}

void Collider2D::OnAttach() {
    transform().Watch();
    PhysicsSystem2D* s = PhysicsSystem2D::Install(world());
    _countedBy = Ref<PhysicsSystem2D>(s);
    s->CountComponent(0, +1);
}

void Collider2D::OnEnable() {
    PhysicsSystem2D* s = PhysicsSystem2D::Install(world());
    _system = Ref<PhysicsSystem2D>(s);
    s->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsSystem2D* s = _system.Get()) s->RemoveCollider(*this);
    // Cleared only after RemoveCollider has seen the collider with its id. From here inWorld() is
    // false, although _system still points to the system.
    _id = {};
    _attached.Reset();
}

bool Collider2D::inWorld() const {
    PhysicsSystem2D* s = _system.Get();
    // The id decides, not the enabled flag: an enabled collider without a live physics collider
    // counts as outside the world.
    return s != nullptr && s->physics().IsValid(_id);
}

void Collider2D::RebuildShape() {
    if (PhysicsSystem2D* s = _system.Get()) s->RebuildShape(*this);
}

void Collider2D::SetTrigger(bool trigger) {
    _isTrigger = trigger;
    if (inWorld()) _system.Get()->physics().SetTrigger(_id, trigger);
}

void Collider2D::SetOffset(Vector2 offset) {
    _offset = offset;
    RebuildShape();
}

void Collider2D::SetMaterial(PhysicsMaterial2D material) {
    _material = material;
    if (inWorld()) _system.Get()->physics().SetMaterial(_id, material);
}

void Collider2D::SetDensity(float density) {
    // A negative density is ignored and the old one stays; zero is accepted.
    if (density < 0.0f) return;
    _density = density;
    if (inWorld()) _system.Get()->physics().SetDensity(_id, density);
}

Aabb2D Collider2D::bounds() const {
    if (!inWorld()) return {};
    PhysicsSystem2D* s = _system.Get();
    // Brings in transforms moved since the last step, so the bounds match the current pose.
    // IsTouching does no sync, as it reads the pairs of the last step.
    s->SyncTransforms();
    return s->physics().bounds(_id);
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    // Ids belong to one physics world, so colliders of two systems are never compared.
    if (!inWorld() || !other.inWorld() || _system.Get() != other._system.Get()) return false;
    return _system.Get()->physics().IsTouching(_id, other._id);
}

bool Collider2D::IsTouchingLayers(uint32_t layerMask) const {
    if (!inWorld()) return false;
    return _system.Get()->physics().IsTouchingLayers(_id, layerMask);
}

// --- shapes ----------------------------------------------------------------------------------

void BoxCollider2D::SetSize(Vector2 size) {
    _size = size;
    RebuildShape();
}

bool BoxCollider2D::FillShape(ColliderDef2D& def) const {
    def.shape = ShapeKind2D::Box;
    def.size = _size;
    // Both extents must be positive: a size of {1, 0} is reported as unusable, though def is
    // already filled in.
    return _size.x > 0.0f && _size.y > 0.0f;
}

void CircleCollider2D::SetRadius(float radius) {
    _radius = radius;
    RebuildShape();
}

bool CircleCollider2D::FillShape(ColliderDef2D& def) const {
    def.shape = ShapeKind2D::Circle;
    def.radius = _radius;
    return _radius > 0.0f;
}

void CapsuleCollider2D::SetSize(Vector2 size) {
    _size = size;
    RebuildShape();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    _direction = direction;
    RebuildShape();
}

bool CapsuleCollider2D::FillShape(ColliderDef2D& def) const {
    def.shape = ShapeKind2D::Capsule;
    def.size = _size;
    def.direction = _direction;
    return _size.x > 0.0f && _size.y > 0.0f;
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    _points = std::move(points);
    RebuildShape();
}

bool PolygonCollider2D::FillShape(ColliderDef2D& def) const {
    def.shape = ShapeKind2D::Polygon;
    def.points = _points;
    // A closed outline needs at least three corners.
    return _points.size() >= 3;
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    _points = std::move(points);
    RebuildShape();
}

bool EdgeCollider2D::FillShape(ColliderDef2D& def) const {
    def.shape = ShapeKind2D::Edge;
    def.points = _points;
    // Two points give one segment, the shortest polyline.
    return _points.size() >= 2;
}

}  // namespace engine
