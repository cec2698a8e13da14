/*
 * Checks the registry's contents and order, its fit count, the screen overlap test and the wrap of
 * the cursor's angle. The fixture supplies a world and an orthographic camera, and Add puts tagged
 * targets into that world. Targets must be added before the manager is constructed, since that is
 * when the registry is filled.
 */
#include "actions/shot_target/shot_target_manager.h"

#include <gtest/gtest.h>

#include "actions/shot_target/shot_target_cursor.h"
#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "tests/actions/shot_test_doubles.h"

namespace {

using shot_test::TestShotTarget;

class ShotTargetManagerTest : public ::testing::Test {
protected:
    ShotTargetManagerTest() {
        world.SetActiveScene(world.CreateScene("Stage"));
        engine::GameObject* cam = world.CreateGameObject("Main Camera");
        cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
    }
    TestShotTarget* Add(float x, float y = 0.0f, bool active = true) {
        engine::GameObject* o = world.CreateGameObject("T");
        o->SetTag(ShotTargetManager::TAG);
        o->transform().SetPosition({x, y, 0.0f});
        auto* t = o->AddComponent<TestShotTarget>();
        // The overlap test counts on a half-width of 0.5: a target at x = 1.5 then has its left
        // edge at 1.0.
        t->Place(0.5f, 0.5f);
        o->SetActive(active);
        return t;
    }

    engine::World world;
    engine::Camera* camera = nullptr;
};

TEST_F(ShotTargetManagerTest, RegistersActiveTaggedTargetsSortedByXStably) {
    // Added out of X order, with two targets sharing x = -1, so the expected order differs from
    // creation order and the tie shows whether the sort keeps it.
    TestShotTarget* c = Add(3.0f);
    TestShotTarget* a1 = Add(-1.0f);
    TestShotTarget* a2 = Add(-1.0f);
    TestShotTarget* late = Add(0.0f, 0.0f, false);
    // Five objects carry the tag, but this one has no target component and `late` is inactive,
    // which leaves three.
    engine::GameObject* bare = world.CreateGameObject("NoComponent");
    bare->SetTag(ShotTargetManager::TAG);

    ShotTargetManager m(camera);
    ASSERT_EQ(m.totalFitTargetNum(), 3);
    EXPECT_EQ(m.allTargets()[0].Get(), a1);
    EXPECT_EQ(m.allTargets()[1].Get(), a2);
    EXPECT_EQ(m.allTargets()[2].Get(), c);
    late->gameObject().SetActive(true);  // inactive at the start: never registered
    EXPECT_EQ(m.totalFitTargetNum(), 3);

    EXPECT_EQ(m.CalcFitNum(), 0);
    c->SetFitted(true);
    EXPECT_EQ(m.CalcFitNum(), 1);
}

TEST_F(ShotTargetManagerTest, NoTargetsGiveZeroCounts) {
    ShotTargetManager m(camera);
    EXPECT_EQ(m.totalFitTargetNum(), 0);
    EXPECT_EQ(m.CalcFitNum(), 0);
    m.UpdateTargetableObjects(Nu::Math::AABB({-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(m.targetables().empty());
}

TEST_F(ShotTargetManagerTest, TargetablesOverlapTheCursorRangeOnScreenTouchingIncluded) {
    // Added before `inside` yet expected after it, because the result follows the registry's X
    // order.
    TestShotTarget* touching = Add(1.5f);   // box from x = 1.0: touches the range's edge
    TestShotTarget* inside = Add(0.0f);
    TestShotTarget* outside = Add(2.6f);    // box from x = 2.1
    TestShotTarget* hidden = Add(0.2f);
    TestShotTarget* notAimable = Add(0.4f);
    ShotTargetManager m(camera);
    // Both changes come after construction, so the two targets are registered and only the aimable
    // check can keep them out.
    hidden->gameObject().SetActive(false);  // registered, flag set, but its object is off
    notAimable->SetTargetable(false);

    m.UpdateTargetableObjects(Nu::Math::AABB({-1.0f, -1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}));
    ASSERT_EQ(m.targetables().size(), 2u);
    EXPECT_EQ(m.targetables()[0].Get(), inside);
    EXPECT_EQ(m.targetables()[1].Get(), touching);
    (void)outside;

    // A range far from every target must also drop the two found by the previous call.
    m.UpdateTargetableObjects(Nu::Math::AABB({10.0f, 10.0f, 0.0f}, {11.0f, 11.0f, 0.0f}));
    EXPECT_TRUE(m.targetables().empty());
}

TEST_F(ShotTargetManagerTest, CursorSpinsAndWrapsOnlyAbove360) {
    engine::GameObject* o = world.CreateGameObject("Cursor");
    auto* cursor = o->AddComponent<ShotTargetCursor>();
    // The test does not fix the starting angle, so only its bounds are checked.
    world.Tick();
    EXPECT_GE(cursor->curRotDeg(), 0.0f);
    EXPECT_LE(cursor->curRotDeg(), 358.0f);

    // With no spin speed set the angle stays; 360 is kept, above it wraps once.
    cursor->SetCurRotDeg(360.0f);
    world.Tick();
    EXPECT_FLOAT_EQ(cursor->curRotDeg(), 360.0f);
    // One wrap takes off a full turn: 360.5 - 360 = 0.5.
    cursor->SetCurRotDeg(360.5f);
    world.Tick();
    EXPECT_FLOAT_EQ(cursor->curRotDeg(), 0.5f);
}

}  // namespace
