// Serialized fields of the physics components. Reading goes through the setters,
// so a component that already has a body or shape is updated too.
#include <vector>

#include "engine/core/serialization.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

// Gives the material a Serialize method of its own, so that Collider2D can hand it to the archive
// as one "_material" value.
struct MaterialField {
    PhysicsMaterial2D material;
    void Serialize(Archive& ar) {
        ar("friction", material.friction);
        ar("bounciness", material.bounciness);
    }
};

}  // namespace

void Rigidbody2D::Serialize(Archive& ar) {
    // The locals start from the current settings, so the same ar calls serve both directions. When
    // writing, the function returns after them and the component is untouched; when reading, the
    // setters below take whatever the locals then hold.
    BodyType2D type = _def.type;
    bool simulated = _def.simulated;
    float gravityScale = _def.gravityScale;
    float linearDrag = _def.linearDrag;
    float angularDrag = _def.angularDrag;
    BodyConstraints2D constraints = _def.constraints;
    bool useAutoMass = !_massOverride;
    float mass = _mass;
    ar("_bodyType", type);
    ar("_simulated", simulated);
    ar("_gravityScale", gravityScale);
    ar("_linearDrag", linearDrag);
    ar("_angularDrag", angularDrag);
    ar("_constraints", constraints);
    ar("_useAutoMass", useAutoMass);  // false: _mass overrides the density-derived mass
    ar("_mass", mass);
    if (!ar.isReading()) return;
    SetBodyType(type);
    SetSimulated(simulated);
    SetGravityScale(gravityScale);
    SetDrag(linearDrag);
    SetAngularDrag(angularDrag);
    SetConstraints(constraints);
    // With automatic mass the "_mass" value is read but not applied.
    if (!useAutoMass) {
        // Zero, negative and NaN values all fail this test and end in the error branch, so SetMass
        // receives a positive number.
        if (mass > 0.0f) {
            SetMass(mass);
        } else {
            // The pushed field name ties the error to "_mass"; the pop must follow so that later
            // messages are not filed under it.
            ar.context().PushField("_mass");
            ar.context().Error("must be positive; the mass stays density-derived");
            ar.context().PopField();
        }
    }
}

void Collider2D::Serialize(Archive& ar) {
    bool trigger = _isTrigger;
    Vector2 offset = _offset;
    MaterialField material{_material};
    float density = _density;
    ar("_isTrigger", trigger);
    ar("_offset", offset);
    ar("_material", material);
    ar("_density", density);
    if (!ar.isReading()) return;
    SetTrigger(trigger);
    SetOffset(offset);
    SetMaterial(material.material);
    SetDensity(density);
}

void BoxCollider2D::Serialize(Archive& ar) {
    // The base call applies the shared fields first, so on reading SetSize runs after SetOffset,
    // SetMaterial and the others.
    Collider2D::Serialize(ar);
    Vector2 size = _size;
    ar("_size", size);
    if (ar.isReading()) SetSize(size);
}

void CircleCollider2D::Serialize(Archive& ar) {
    Collider2D::Serialize(ar);
    float radius = _radius;
    ar("_radius", radius);
    if (ar.isReading()) SetRadius(radius);
}

void CapsuleCollider2D::Serialize(Archive& ar) {
    Collider2D::Serialize(ar);
    Vector2 size = _size;
    CapsuleDirection2D direction = _direction;
    ar("_size", size);
    ar("_direction", direction);
    // Both values have been read before either setter runs.
    if (!ar.isReading()) return;
    SetSize(size);
    SetDirection(direction);
}

void PolygonCollider2D::Serialize(Archive& ar) {
    Collider2D::Serialize(ar);
    std::vector<Vector2> points = _points;
    ar("_points", points);
    // The local copy is not needed after this, so its buffer is moved into the setter.
    if (ar.isReading()) SetPoints(std::move(points));
}

void EdgeCollider2D::Serialize(Archive& ar) {
    Collider2D::Serialize(ar);
    std::vector<Vector2> points = _points;
    ar("_points", points);
    if (ar.isReading()) SetPoints(std::move(points));
}

}  // namespace engine
