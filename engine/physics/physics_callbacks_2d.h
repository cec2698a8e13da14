// Contact callbacks of the physics components. A component that implements
// IPhysicsCallbacks2D receives the events of the colliders on its object and,
// when that object carries the body, of the body's child colliders too.
#pragma once

#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// One collision callback's view of a touching pair, from the receiver's side.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    GameObject* gameObject = nullptr;     // its object
    Rigidbody2D* rigidbody = nullptr;     // its body, null when static
    Collider2D* ownCollider = nullptr;    // the receiver's collider of the pair
    // Normals point from the other collider toward the receiver. Empty on exit.
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

class IPhysicsCallbacks2D {
public:
    virtual ~IPhysicsCallbacks2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace engine
