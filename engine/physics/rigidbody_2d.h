// Rigidbody2D: a physics body driven by the object's transform and driving it back.
// The body exists from the first activation until the component is destroyed; while the
// object is inactive (or the component disabled) it is not simulated. Colliders on this
// object and on descendants without a nearer body make up its shape.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Archive;
class PhysicsSystem2D;
class PhysicsWorld2D;

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    BodyType2D bodyType() const;
    void SetBodyType(BodyType2D type);
    bool isKinematic() const { return bodyType() == BodyType2D::Kinematic; }

    // Off: no contacts, not hit by queries; the pairs of its colliders end at once.
    bool simulated() const { return _def.simulated; }
    void SetSimulated(bool simulated);

    // Body pose. Setting it teleports the body only; the transform follows after the
    // next physics step (non-static bodies) or keeps its value (static ones).
    Vector2 position() const;
    void SetPosition(Vector2 p);
    float rotation() const;  // degrees
    void SetRotation(float degrees);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degPerSecond);
    float gravityScale() const;
    void SetGravityScale(float scale);
    float drag() const;
    void SetDrag(float drag);
    float angularDrag() const;
    void SetAngularDrag(float drag);
    float mass() const;
    void SetMass(float mass);             // overrides the density-derived mass (> 0)
    Vector2 centerOfMass() const;         // body-local
    void SetCenterOfMass(Vector2 local);
    Vector2 worldCenterOfMass() const;
    BodyConstraints2D constraints() const { return _def.constraints; }
    void SetConstraints(BodyConstraints2D c);

    // False when there is no simulated body to act on.
    bool AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    bool AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    bool AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Reaches `target` by the end of the next step (kinematic bodies exactly).
    bool MovePosition(Vector2 target);

    BodyId bodyId() const { return _body; }
    bool hasBody() const;

    ~Rigidbody2D() override;
    // Counted by the physics system as the component joins its object, so the room
    // for it is made before its first activation.
    void OnAttach() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The body settings (physics_serialization.cpp).
    void Serialize(Archive& ar);

private:
    friend class PhysicsSystem2D;
    PhysicsWorld2D* Native() const;  // null without a live body

    BodyDef2D _def;  // the settings, kept while there is no body
    bool _massOverride = false;
    float _mass = 1.0f;
    bool _centerOverride = false;
    Vector2 _center;
    BodyId _body;
    Ref<PhysicsSystem2D> _system;
    Ref<PhysicsSystem2D> _countedBy;  // the system that made room for this body
    Pose2D _synced;  // transform pose last read or written by the system
};

}  // namespace engine
