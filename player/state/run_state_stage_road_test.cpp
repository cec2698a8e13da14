// The run state of the real player in a stage, driven by touches: a tap on the
// jump half before the pit clears it, and the jumps of one chain in the air.
#include <algorithm>

#include <gtest/gtest.h>

#include "player/player_jump_status.h"
#include "tests/player_run/player_road_stage.h"

namespace {

using player_run_test::PlayerRoadStageTest;
using JumpType = PlayerJumpStatus::JumpType;

TEST_F(PlayerRoadStageTest, ATapBeforeThePitCarriesPomOverItWithoutTheTapPomFallsOut) {
    for (const bool tap : {true, false}) {
        SCOPED_TRACE(tap ? "tap" : "no tap");
        ASSERT_TRUE(StartRun(false)) << "Pom did not start running";
        ASSERT_LT(player->position().x, kPitStartX - 2.0f);
        ASSERT_TRUE(RunUntil([&] { return player->position().x >= kPitStartX - 0.7f; }, 600));
        ASSERT_TRUE(player->isLanding());
        if (tap) {
            Press(kJumpHalf);
            Frame();
            EXPECT_TRUE(player->isJumping());
            Frame(13);
            Release(kJumpHalf);
        }
        // Until Pom lands past the pit or goes down, keeping its lowest point over the pit.
        float lowestOverPit = 1e9f;
        const bool landedBeyond = RunUntil(
            [&] {
                const engine::Vector3 p = player->position();
                if (p.x > kPitStartX + 0.3f && p.x < kPitEndX - 0.3f) lowestOverPit = std::min(lowestOverPit, p.y);
                return (player->isLanding() && p.x > kPitEndX) || !downs.empty();
            },
            240);
        ASSERT_TRUE(landedBeyond);
        if (tap) {
            EXPECT_TRUE(downs.empty());
            EXPECT_GT(lowestOverPit, 0.0f);
            EXPECT_NEAR(player->position().y, 0.0f, 0.05f);
            // And runs on.
            ASSERT_TRUE(RunUntil([&] { return player->position().x > kPitEndX + 8.0f; }, 300));
            EXPECT_TRUE(downs.empty());
            EXPECT_EQ(player->state(), Player::OwnerState::Normal);
        } else {
            EXPECT_EQ(downs, std::vector<GameEventDispatcher::DownType>{GameEventDispatcher::DownType::Naraku});
            EXPECT_LT(player->position().y, player->defaultParam()->narakuY());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(PlayerRoadStageTest, TheSecondTapInTheAirIsTheAirJumpAndAThirdTapDoesNothing) {
    ASSERT_TRUE(StartRun(false));
    PlacePom(30.0f);
    ASSERT_TRUE(RunUntil([&] { return player->isLanding(); }, 60));
    PlayerJumpStatus& jumps = *player->jumpStatus();
    ASSERT_EQ(jumps.maxJumpNum(), 2) << "a chain is one ground jump and one air jump";
    const float jumpSpd = player->playerMoveParam().normalJumpSpd;

    // The velocity shows a jump one frame on: the press frame's move ran before it.
    Press(kJumpHalf);
    Frame();
    EXPECT_EQ(jumps.latestJumpType(), JumpType::NormalJump);
    EXPECT_EQ(jumps.jumpCount(), 1);
    Frame();
    EXPECT_GT(player->moveVelocity().y, 0.8f * jumpSpd);
    Release(kJumpHalf);

    // Past the top of the first jump, the second tap rises again.
    ASSERT_TRUE(RunUntil([&] { return player->moveVelocity().y < -2.0f; }, 120));
    const float firstTop = player->latestJumpTopY();
    Press(kJumpHalf);
    Frame();
    EXPECT_EQ(jumps.latestJumpType(), JumpType::OnalaJump);
    EXPECT_EQ(jumps.jumpCount(), 2);
    Frame();
    EXPECT_GT(player->moveVelocity().y, 0.8f * jumpSpd) << "a second upward impulse";
    Release(kJumpHalf);
    ASSERT_TRUE(RunUntil([&] { return player->moveVelocity().y < -2.0f; }, 120));
    EXPECT_GT(player->latestJumpTopY(), firstTop);

    // The chain is spent: a third tap leaves the fall alone.
    EXPECT_EQ(jumps.nextJumpType(), JumpType::Invalid);
    const float vy = player->moveVelocity().y;
    Press(kJumpHalf);
    Frame(2);
    EXPECT_LT(player->moveVelocity().y, vy);
    EXPECT_EQ(jumps.jumpCount(), 2);
    EXPECT_EQ(jumps.latestJumpType(), JumpType::OnalaJump);
    Release(kJumpHalf);
    Frame(3);
    EXPECT_TRUE(player->isJumping());

    // Landing gives the chain back: the next tap is a ground jump.
    ASSERT_TRUE(RunUntil([&] { return player->isLanding(); }, 180));
    EXPECT_EQ(jumps.jumpCount(), 0);
    Frame(2);
    Press(kJumpHalf);
    Frame(2);
    EXPECT_EQ(jumps.latestJumpType(), JumpType::NormalJump);
    EXPECT_GT(player->moveVelocity().y, 0.8f * jumpSpd);
    Release(kJumpHalf);
    EXPECT_TRUE(downs.empty());
}

}  // namespace
