// Collider components. A collider takes part in physics while it is enabled and its
// object is active; its layer is the object's layer. It belongs to the nearest
// Rigidbody2D on its object or an ancestor, or is static when there is none.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Archive;
class PhysicsSystem2D;
class Rigidbody2D;

class Collider2D : public Component {
public:
    bool isTrigger() const { return _isTrigger; }
    // A toggle ends the pair's old kind and starts the new one at the next step.
    void SetTrigger(bool trigger);
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset);
    PhysicsMaterial2D material() const { return _material; }
    void SetMaterial(PhysicsMaterial2D material);
    float density() const { return _density; }
    void SetDensity(float density);

    Rigidbody2D* attachedRigidbody() const;
    // World-space bounds; empty (zero) while not in the physics world.
    Aabb2D bounds() const;
    // From the pairs of the last physics step.
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(uint32_t layerMask = 0xFFFFFFFFu) const;

    // The physics-world collider; none while disabled or inactive.
    ColliderId colliderId() const { return _id; }
    bool inWorld() const;

    ~Collider2D() override;
    // Counted by the physics system as the component joins its object, so the room
    // for it is made before its first activation.
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;
    // Trigger flag, offset, material and density (physics_serialization.cpp).
    void Serialize(Archive& ar);

protected:
    Collider2D() = default;
    // The shape in the object's local frame (kind, size, radius, direction, points);
    // the offset is filled in by the caller. False when the shape is unusable.
    virtual bool FillShape(ColliderDef2D& def) const = 0;
    // Call after changing a shape field.
    void RebuildShape();

private:
    friend class PhysicsSystem2D;

    bool _isTrigger = false;
    Vector2 _offset;
    PhysicsMaterial2D _material;
    float _density = 1.0f;

    ColliderId _id;
    Ref<Rigidbody2D> _attached;
    Ref<PhysicsSystem2D> _system;
    Ref<PhysicsSystem2D> _countedBy;  // the system that made room for this collider
    // Sync state: the collider frame mapped into its body frame, and the static pose.
    Vector2 _mapOrigin, _mapX, _mapY;
    Pose2D _staticPose;
    const Transform* _parentSeen = nullptr;
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size);

    void Serialize(Archive& ar);

protected:
    bool FillShape(ColliderDef2D& def) const override;

private:
    Vector2 _size{1.0f, 1.0f};
};

class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);

    void Serialize(Archive& ar);

protected:
    bool FillShape(ColliderDef2D& def) const override;

private:
    float _radius = 0.5f;
};

class CapsuleCollider2D final : public Collider2D {
public:
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size);
    CapsuleDirection2D direction() const { return _direction; }
    void SetDirection(CapsuleDirection2D direction);

    void Serialize(Archive& ar);

protected:
    bool FillShape(ColliderDef2D& def) const override;

private:
    Vector2 _size{0.5f, 1.0f};
    CapsuleDirection2D _direction = CapsuleDirection2D::Vertical;
};

// Closed outline; any winding, concave outlines are split.
class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);

    void Serialize(Archive& ar);

protected:
    bool FillShape(ColliderDef2D& def) const override;

private:
    std::vector<Vector2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

// Open polyline with no interior.
class EdgeCollider2D final : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);

    void Serialize(Archive& ar);

protected:
    bool FillShape(ColliderDef2D& def) const override;

private:
    std::vector<Vector2> _points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
