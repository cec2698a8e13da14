/*
 * Adds the body, the five concrete collider shapes and the hinge to the registry under strings
 * equal to their class names; the abstract Collider2D is left out, since it cannot be created
 * itself.
 */
#include "engine/physics/physics_components_registry.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<CircleCollider2D>("CircleCollider2D");
    registry.Register<CapsuleCollider2D>("CapsuleCollider2D");
    registry.Register<PolygonCollider2D>("PolygonCollider2D");
    registry.Register<EdgeCollider2D>("EdgeCollider2D");
    registry.Register<HingeJoint2D>("HingeJoint2D");
}

}  // namespace engine
