/*
 * Checks the hinge component in a ticking World: one disk pinned to the world, and one pinned to
 * another body that is then destroyed. Gravity is off for the disks, so they move only by the
 * forces and velocities a test applies and by the hinge.
 */
#include "engine/physics/hinge_joint_2d.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_system_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
namespace {

GameObject* Disk(World& world, const char* name, Vector2 pos) {
    GameObject* o = world.CreateGameObject(name);
    o->transform().SetPosition({pos.x, pos.y, 0.0f});
    o->AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    o->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    return o;
}

TEST(HingeJoint2D, ABodyHingedToTheWorldTurnsInPlaceUntilTheHingeEnds) {
    World world;
    GameObject* disk = Disk(world, "Disk", {2.0f, 1.0f});
    auto* body = disk->GetComponent<Rigidbody2D>();
    auto* hinge = disk->AddComponent<HingeJoint2D>();
    world.Tick();
    ASSERT_TRUE(hinge->isConnected());
    for (int i = 0; i < 30; ++i) {
        // Pushes up at 0.5 to the right of the centre (2, 1), a torque of 0.5 * 5 = 2.5
        // counter-clockwise. The hinge has to cancel the upward part.
        body->AddForceAtPosition({0.0f, 5.0f}, {2.5f, 1.0f});
        world.Tick();
    }
    EXPECT_NEAR(body->position().x, 2.0f, 1e-3f) << "held at its centre";
    EXPECT_NEAR(body->position().y, 1.0f, 1e-3f);
    EXPECT_GT(body->angularVelocity(), 10.0f) << "an off-centre push turns it counter-clockwise";

    hinge->SetEnabled(false);
    EXPECT_FALSE(hinge->isConnected());
    // Clears any leftover motion, so the rise below comes from the new force.
    body->SetVelocity({0.0f, 0.0f});
    body->AddForce({0.0f, 50.0f});
    world.Tick();
    world.Tick();
    EXPECT_GT(body->position().y, 1.0f) << "free once the hinge is off";
}

TEST(HingeJoint2D, AHingeOnAnotherBodyEndsWithThatBody) {
    World world;
    GameObject* base = Disk(world, "Base", {0.0f, 0.0f});
    GameObject* arm = Disk(world, "Arm", {1.0f, 0.0f});
    auto* hinge = arm->AddComponent<HingeJoint2D>();
    hinge->_connectedBody = Ref<Rigidbody2D>(base->GetComponent<Rigidbody2D>());
    // From the arm at x = 1 this puts the pivot at x = 0, the centre of the base.
    hinge->_anchor = {-1.0f, 0.0f};
    world.Tick();
    ASSERT_TRUE(hinge->isConnected());
    auto* baseBody = base->GetComponent<Rigidbody2D>();
    // Copied now, because the component cannot be asked once its object is destroyed.
    const BodyId id = baseBody->bodyId();
    world.Destroy(base);
    world.Tick();
    EXPECT_FALSE(PhysicsSystem2D::Of(world)->physics().IsValid(id));
    EXPECT_FALSE(hinge->isConnected());
    world.Tick();  // no use of the ended joint
}

}  // namespace
}  // namespace engine
