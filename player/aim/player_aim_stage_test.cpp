// The aiming of the real player in a stage: the cursor's depth follows the shot
// target nearest in x and y, and a hair-line target in reach takes the cursor.
#include <string>

#include <gtest/gtest.h>

#include "actions/hair_line/kenobashi_target_base.h"
#include "actions/hair_line/kenobashi_target_manager.h"
#include "actions/shot_target/shot_target_manager.h"
#include "tests/player_run/player_road_stage.h"

namespace {

using player_run_test::PlayerRoadStageTest;
using CursorType = PlayerCursor::Type;

// The stage's two shot targets (centres at y 0.5): "far" at x 63.4 and depth 8,
// "near" at x 65.5 and depth 1. The cursor rests 3 ahead of Pom.
constexpr float kFarTargetZ = 8.0f;
constexpr float kNearTargetZ = 1.0f;

TEST_F(PlayerRoadStageTest, CursorDepthFollowsTheShotTargetNearestInXYAndAHairLineTargetTakesIt) {
    ASSERT_TRUE(StartRun(false));
    PlayerCursor* c = cursor();
    ASSERT_NE(c, nullptr);
    ShotTargetManager* shots = ShotTargetManager::Current();
    KenobashiTargetManager* lines = KenobashiTargetManager::Current();
    ASSERT_NE(shots, nullptr);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(shots->allTargets().size(), 2u);
    // Pom stands still while it aims, and the camera catches up with each placing.
    player->SetSystemMovePause(true);

    struct Case {
        float pomX;
        const char* what;
        float depth;
        CursorType type;
    };
    const Case cases[] = {
        // Rest at x 61: the far-depth target is nearer in x-y, but out of reach.
        {58.0f, "nearest in x-y, out of reach", kFarTargetZ, CursorType::Default},
        // Rest at x 63: 0.4 from the far-depth target in x-y (2.5 from the other),
        // though the other is nearer in 3D.
        {60.0f, "nearest in x-y although farther in z", kFarTargetZ, CursorType::LockOnShotTarget},
        // Rest at x 65.3: the near-depth target is now the nearer in x-y.
        {62.3f, "the other target nearer in x-y", kNearTargetZ, CursorType::LockOnShotTarget},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PlacePom(k.pomX, 30);
        ASSERT_EQ(player->state(), Player::OwnerState::Normal);
        ASSERT_EQ(shots->targetables().size(), 2u) << "both targets in the cursor range";
        ASSERT_EQ(lines->firstTargetable(), nullptr);
        EXPECT_TRUE(c->gameObject().activeSelf());
        const engine::Vector3 at = c->kedamaShotActualTrgPos();
        const engine::Vector3 rest = c->kedamaShotDefaultTrgPos();
        EXPECT_NEAR(at.x, rest.x, 1e-4f) << "the cursor never moves toward a target in x or y";
        EXPECT_NEAR(at.y, rest.y, 1e-4f);
        EXPECT_NEAR(at.z, k.depth + PlayerCursor::_ShotTargetOfsZ, 1e-4f);
        EXPECT_EQ(c->curType(), k.type);
    }

    // Into the hook's trigger, with both shot targets still in range.
    PlacePom(64.5f, 30);
    const KenobashiTargetBase* hook = lines->firstTargetable();
    ASSERT_NE(hook, nullptr) << "the hook's trigger holds Pom";
    EXPECT_EQ(shots->targetables().size(), 2u);
    EXPECT_TRUE(c->gameObject().activeSelf());
    EXPECT_EQ(c->curType(), CursorType::LockOnKenobashi);
    const engine::Vector3 at = c->kedamaShotActualTrgPos();
    const engine::Vector3 attach = hook->attachPos();
    EXPECT_NEAR(at.x, attach.x, 1e-4f);
    EXPECT_NEAR(at.y, attach.y, 1e-4f);
    EXPECT_NEAR(at.z, attach.z, 1e-4f);
    EXPECT_NEAR(attach.x, 72.0f, 1e-4f);
    EXPECT_NEAR(attach.y, 4.8f, 1e-4f);
}

}  // namespace
