/*
 * Checks path simulation on small fields made of box colliders, the jump arcs against a mover
 * stepped the same way, and snapping on hand-made points. Tests that place boxes tick the world
 * before casting against them, since physics must have seen the field first.
 */
#include "player/path/player_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "foundation/symbol.h"
#include "player/path/player_jump_path_data.h"
#include "player/pom_default_param_obj.h"

namespace {

using engine::Vector2;

// Gives each test a fresh world and a config with 0.25 run steps, a 0.3 step limit and a 0.05 foot
// lift. The expected heights in the tests are built from these numbers.
class PlayerPathTest : public ::testing::Test {
protected:
    PlayerPathTest() {
        config.runPathConfig.distInterval = 0.25f;
        config.runPathConfig.stepMaxHeight = 0.3f;
        config.footOffsetY = 0.05f;
    }
    // A field box from (x0, y0) to (x1, y1).
    void Field(float x0, float y0, float x1, float y1) {
        engine::GameObject* o = world.CreateGameObject("Field");
        o->SetLayer(Symbol::LayerShift::Field);
        o->SetTag("FieldCollision");
        // The corners become a centre and a size: (4, -1) to (8, 0.2) gives centre (6, -0.4) and
        // size (4, 1.2).
        o->transform().SetPosition({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0.0f});
        o->AddComponent<engine::BoxCollider2D>()->SetSize({x1 - x0, y1 - y0});
    }
    engine::World world;
    PlayerPathConfig config;
};

TEST_F(PlayerPathTest, ARunClimbsAKerbWithinTheStepHeightGoesOnAlongItsTopAndEndsAtAPit) {
    Field(-5.0f, -1.0f, 4.0f, 0.0f);
    Field(4.0f, -1.0f, 8.0f, 0.2f);  // the kerb, 0.2 high, up to the pit at x = 8
    world.Tick();
    PlayerPath path;
    path.SimulateRun({0.0f, 0.5f}, config);
    const auto& pts = path.points();
    ASSERT_GT(pts.size(), 20u);
    EXPECT_NEAR(pts.front().y, 0.05f, 1e-3f);
    // The kerb's top at 0.2 plus the foot lift of 0.05.
    EXPECT_NEAR(pts.back().y, 0.25f, 1e-3f) << "on the kerb's top";
    EXPECT_LE(pts.back().x, 8.0f);
    // Steps are 0.25 long, so the last point should lie within about one step of the edge; 0.5
    // leaves room for that.
    EXPECT_GT(pts.back().x, 7.5f) << "the run ends at the pit";
    for (std::size_t i = 1; i < pts.size(); ++i) EXPECT_GE(pts[i].x, pts[i - 1].x);

    // A wall taller than a step ends the run at its foot.
    Field(2.0f, -1.0f, 2.5f, 1.0f);
    world.Tick();
    path.SimulateRun({0.0f, 0.5f}, config);
    // The wall's top at 1 is above the 0.3 limit, and the search below its bottom at -1 finds no
    // ground, so the run stops in front of it.
    EXPECT_LT(path.points().back().x, 2.0f);
    EXPECT_NEAR(path.points().back().y, 0.05f, 1e-3f);
}

TEST_F(PlayerPathTest, AJumpArcWhoseFirstSegmentHitsTheFieldIsEmptyOtherwiseItEndsBeforeTheHit) {
    Field(-5.0f, -1.0f, 10.0f, 0.0f);
    Field(0.2f, 0.0f, 1.0f, 3.0f);  // a wall right in front
    world.Tick();
    const std::vector<Vector2> arc{{0.5f, 0.5f}, {1.5f, 1.0f}, {2.5f, 1.2f}};
    PlayerPath path;
    path.SimulateJump({0.0f, 0.0f}, config, arc);
    // The first segment goes from (0, 0.05) to (0.5, 0.55) and crosses the wall's face at x = 0.2,
    // so no point is stored.
    EXPECT_TRUE(path.points().empty());
    // An empty path overlaps nothing, however large the box.
    EXPECT_FALSE(path.Contain(Nu::Math::AABB2D(-100, -100, 100, 100)));
    path.SimulateJump({-4.0f, 0.0f}, config, arc);
    // From x = -4 the last offset ends at -1.5, well short of the wall, so the whole arc is kept.
    ASSERT_EQ(path.points().size(), 3u);
    EXPECT_NEAR(path.points()[0].x, -3.5f, 1e-4f);
    EXPECT_NEAR(path.points()[0].y, 0.55f, 1e-3f) << "from the ground under the marker, lifted by the foot offset";
}

TEST_F(PlayerPathTest, TheJumpArcsComeFromThePlayersMoverAndAJumpOnFlatGroundEndsAtItsLanding) {
    const auto* pom = engine::Resources::Load<PomDefaultParamObj>(PomDefaultParamObj::ASSET_PATH);
    ASSERT_NE(pom, nullptr);
    const PlayerMove::Param param = pom->moveParam();
    PlayerPathConfig::JumpPathConfig jc;
    jc.timeInterval = 1.0f / 30.0f;
    jc.totalSimulationTime = 2.0f;
    const PlayerJumpPathData data = PlayerJumpPathData::Make(param, jc);
    const std::vector<Vector2>* normal = data.GetJumpPath(PlayerJumpPathData::Type::NormalJump);
    ASSERT_NE(normal, nullptr);
    // The swing arc has its own getter and is not offered by type.
    EXPECT_EQ(data.GetJumpPath(PlayerJumpPathData::Type::SwingJump), nullptr);
    // 2 seconds at 1/30 second make 60 steps; a plain cast could give 59 through rounding.
    ASSERT_EQ(normal->size(), 60u);
    // The mover itself, step for step.
    PlayerMove move(param, nullptr, nullptr);
    move.MoveStart();
    move.Jump();
    Vector2 p;
    for (std::size_t i = 0; i < normal->size(); ++i) {
        move.Update(jc.timeInterval);
        p = p + move.delta();
        EXPECT_NEAR((*normal)[i].x, p.x, 1e-4f);
        EXPECT_NEAR((*normal)[i].y, p.y, 1e-4f);
    }
    const float top =
        std::max_element(normal->begin(), normal->end(), [](Vector2 a, Vector2 b) { return a.y < b.y; })->y;
    EXPECT_GT(top, 0.5f);
    // The landing check below needs an arc that sinks under its start height, or the floor would
    // never cut it.
    EXPECT_LT(normal->back().y, 0.0f) << "the arc comes down again";
    EXPECT_NE(data.GetSwingJumpPath().size(), 0u);

    Field(-5.0f, -1.0f, 40.0f, 0.0f);
    world.Tick();
    PlayerPath path;
    path.SimulateJump({0.0f, 0.0f}, config, *normal);
    ASSERT_FALSE(path.points().empty());
    EXPECT_LT(path.points().size(), normal->size());
    // The arc starts 0.05 above the floor at 0 and is cut before the segment that meets it.
    for (const Vector2& q : path.points()) EXPECT_GE(q.y, 0.0f);
}

TEST(PlayerPathSnapTest, SnapInterpolatesInsideTheBoxAndOtherwiseReturnsThePoint) {
    PlayerPath path;
    // The box of these points spans x 0 to 4 and y -1 to 2; the cases are chosen around its edges.
    path.SetPoints({{0.0f, 0.0f}, {2.0f, 1.0f}, {4.0f, 1.0f}});
    struct Case {
        engine::Vector3 pos;
        bool snap;
        float y;
    } cases[] = {
        {{1.0f, 0.2f, 3.0f}, true, 0.5f},  // between the first two points
        {{3.0f, 1.5f, 0.0f}, true, 1.0f},
        {{1.0f, 5.0f, 0.0f}, false, 5.0f},  // above the box (points' box grown by 1)
        {{-2.0f, 0.0f, 0.0f}, false, 0.0f},
        {{4.0f, 1.0f, 0.0f}, false, 1.0f},  // on the box's edge: not strictly inside
    };
    for (const Case& c : cases) {
        // Preset to true, so a Snap that returned early without writing the flag would be noticed.
        bool doSnap = true;
        const engine::Vector3 r = path.Snap(c.pos, doSnap);
        EXPECT_EQ(doSnap, c.snap) << c.pos.x << "," << c.pos.y;
        EXPECT_FLOAT_EQ(r.x, c.pos.x);
        EXPECT_FLOAT_EQ(r.y, c.y);
        EXPECT_FLOAT_EQ(r.z, c.pos.z);
    }
    // A path turning back starts its box left of its first point: a point there
    // has no segment before the first point and stays.
    PlayerPath back;
    // For x = 0.5 the first point further right is the very first one, which has no point before
    // it.
    back.SetPoints({{1.0f, 0.0f}, {0.0f, 0.0f}, {2.0f, 0.0f}});
    bool doSnap = true;
    EXPECT_FLOAT_EQ(back.Snap({0.5f, 0.5f, 0.0f}, doSnap).y, 0.5f);
    EXPECT_FALSE(doSnap);
    // The position is 0.1 off the middle point on both axes and much further from the others.
    EXPECT_EQ(path.CalcClosestIndex({2.1f, 0.9f}), 1);
    EXPECT_EQ(PlayerPath().CalcClosestIndex({0.0f, 0.0f}), -1);
}

}  // namespace
