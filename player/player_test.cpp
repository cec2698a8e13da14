/*
 * Runs a Player over static boxes in a physics world and checks where it goes and what it reports.
 * A typical test lays the floor first, so that there is ground from the first step, takes a
 * running player from MakePlayer, advances the world in frames of 1/60 s and compares position,
 * landing and jump queries or events with the values in param. Stage conditions such as pause,
 * pond and the jump area go in through hub, which also carries the down report out.
 */
#include "player/player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/symbol.h"
#include "player/pom_form_button_param_table.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/field/normal_stage_player_move_spd_ratio.h"
#include "tests/player/player_test_support.h"

namespace {

using engine::Vector2;

// A World with a small field of static boxes and Pom standing on it at the origin.
class PlayerTest : public player_test::PlayerWorldTest {
protected:
    // Makes Pom, runs its start step, sets it up in the form and starts the run.
    Player* MakePlayer(PlayerType form = PlayerType::Normal, Vector2 at = {0.0f, 0.001f}, bool run = true) {
        // The class name is required: this function hides the inherited MakePlayer, which takes
        // the form's button as well.
        Player* p = PlayerWorldTest::MakePlayer(form, FormButton(form), at);
        if (run) p->playerMove()->MoveStart();
        return p;
    }

    engine::Vector3 Pos(const Player* p) const { return p->position(); }
};

// Only MoveStart is left out here, so standing still shows that the run waits for it. state()
// reads Normal even though no state object is current.
TEST_F(PlayerTest, BeforeInitializeNothingMovesOrEntersAState) {
    Floor(-10, 10);
    Player* p = MakePlayer(PlayerType::Normal, {0.0f, 0.001f}, false);
    world.RunFrames(10);  // initialised but not started: stands
    EXPECT_FLOAT_EQ(Pos(p).x, 0.0f);
    EXPECT_FALSE(p->existCurrentState());
    EXPECT_EQ(p->state(), Player::OwnerState::Normal);
}

TEST_F(PlayerTest, RunsRightOnItsOwnAndStandsOnTheField) {
    Floor(-10, 40);
    Player* p = MakePlayer();
    const float speed = param->moveParam().defaultSpdX;
    world.Tick();
    EXPECT_NEAR(Pos(p).x, speed / 60.0f, 1e-4f);  // first step: defaultSpdX x dt
    // With the tick above this makes 60 frames, one second, so the distance covered equals the
    // speed in number.
    world.RunFrames(59);
    EXPECT_NEAR(Pos(p).x, speed, 0.01f);
    EXPECT_NEAR(Pos(p).y, 0.001f, 1e-3f);
    EXPECT_EQ(Pos(p).z, 0.0f);
    EXPECT_TRUE(p->isLanding());
    EXPECT_FALSE(p->isJumping());
    EXPECT_NEAR(p->moveVelocity().x, speed, 0.01f);
    EXPECT_NEAR(p->moveSpdRatio(), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p->forwardDir().x, 1.0f);
}

TEST_F(PlayerTest, StopsAtAWall) {
    Floor(-10, 40);
    Box({3.5f, 2.0f}, {1.0f, 4.0f});  // left face at x = 3
    Player* p = MakePlayer();
    std::vector<engine::Collider2D*> walls;
    auto sub = p->onHitWall().Subscribe([&](engine::Collider2D* c) { walls.push_back(c); });
    world.RunFrames(120);
    // The position is the capsule's centre, so it stops half a width before the face: below 2.7
    // but above 2.65.
    const float faceX = 3.0f - 0.3f;  // capsule half width
    EXPECT_LT(Pos(p).x, faceX);
    EXPECT_GT(Pos(p).x, faceX - 0.05f);
    EXPECT_FALSE(walls.empty());
    EXPECT_TRUE(p->isLanding());
    EXPECT_NEAR(p->moveVelocity().x, 0.0f, 0.05f);
}

TEST_F(PlayerTest, FallsOffTheFieldAndOutBelowTheStage) {
    Floor(-10, 3);
    Player* p = MakePlayer();
    std::vector<GameEventDispatcher::DownType> downs;
    auto sub = hub.onDownPlayer().Subscribe([&](GameEventDispatcher::DownType t) { downs.push_back(t); });
    bool leftGround = false;
    // Ends at the first down report, or after 300 frames, five seconds, if none comes.
    for (int i = 0; i < 300 && downs.empty(); ++i) {
        world.Tick();
        if (!p->isLanding()) leftGround = true;
        // Checked after each tick: as long as Pom is above narakuY no down may have been reported,
        // including by the tick just run.
        if (Pos(p).y > param->narakuY()) {
            EXPECT_TRUE(downs.empty());
        }
    }
    EXPECT_TRUE(leftGround);
    EXPECT_TRUE(p->isFalling());
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], GameEventDispatcher::DownType::Naraku);
    EXPECT_LT(Pos(p).y, param->narakuY());
    EXPECT_GT(Pos(p).x, 3.0f);
    EXPECT_EQ(p->state(), Player::OwnerState::DownNaraku);
}

TEST_F(PlayerTest, PitWithAFloorLowerDownIsNoDown) {
    Floor(-10, 3);
    // The box spans x from 0 to 40 and its top is at -9, so it already lies under the upper
    // floor's end at x = 3. Being below narakuY is not enough for a down when there is ground to
    // land on.
    Box({20.0f, -9.5f}, {40.0f, 1.0f});  // floor at y = -9, below narakuY
    Player* p = MakePlayer();
    int downs = 0;
    auto sub = hub.onDownPlayer().Subscribe([&](GameEventDispatcher::DownType) { ++downs; });
    world.RunFrames(240);
    EXPECT_EQ(downs, 0);
    EXPECT_NEAR(Pos(p).y, -9.0f, 0.01f);
    EXPECT_TRUE(p->isLanding());
}

TEST_F(PlayerTest, JumpsAsFarAsTheJumpCountAndAreasAllow) {
    Floor(-10, 200);
    Player* p = MakePlayer();
    world.Tick();
    float top = 0.0f;
    ASSERT_TRUE(p->TryJump());
    for (int i = 0; i < 12; ++i) {
        world.Tick();
        // The peak is sampled after every tick through both jumps, because latestJumpTopY is
        // compared with it after the landing.
        top = std::max(top, Pos(p).y);
    }
    EXPECT_TRUE(p->isJumping());
    EXPECT_FALSE(p->isLanding());
    EXPECT_TRUE(p->TryJump());   // the air jump
    EXPECT_FALSE(p->TryJump());  // a chain has two
    EXPECT_EQ(p->jumpStatus()->latestJumpType(), PlayerJumpStatus::JumpType::OnalaJump);
    for (int i = 0; i < 240 && !p->isLanding(); ++i) {
        world.Tick();
        top = std::max(top, Pos(p).y);
    }
    EXPECT_TRUE(p->isLanding());
    EXPECT_NEAR(Pos(p).y, 0.001f, 1e-3f);
    EXPECT_GT(top, 2.0f);
    EXPECT_NEAR(p->latestJumpTopY(), top, 1e-4f);

    // Landing gives the chain back; a jumping board's area takes it away.
    hub.SetInJumpEnableArea(false);
    // Pom stands on the ground with a fresh chain here, so the refusal can only come from the area
    // flag.
    EXPECT_FALSE(p->TryJump());
    hub.SetInJumpEnableArea(true);
    EXPECT_TRUE(p->TryJump());

    // A stomp leaves exactly one air jump.
    world.RunFrames(5);
    // Uses up the air jump left after the ground jump above; the refusal that follows proves the
    // chain is empty before the stomp.
    p->TryJump();
    EXPECT_FALSE(p->TryJump());
    p->OnStompEnemyPostDamage(nullptr);
    EXPECT_TRUE(p->TryJump());
    EXPECT_FALSE(p->TryJump());
}

TEST_F(PlayerTest, ChangeStateToAStateNotBuiltLeavesEverythingUnchanged) {
    Floor(-10, 10);
    Player* p = MakePlayer();
    // Walks every state value and skips those the player has built. A refused change must return
    // false and leave no current state behind.
    for (int i = 0; i < Player::kOwnerStateNum; ++i) {
        const auto s = static_cast<Player::OwnerState>(i);
        if (p->hasState(s)) continue;
        EXPECT_FALSE(p->ChangeState(s)) << i;
        EXPECT_EQ(p->state(), Player::OwnerState::Normal) << i;
        EXPECT_FALSE(p->existCurrentState()) << i;
    }
}

TEST_F(PlayerTest, HubFlagsReachTheJumpRulesAndTheInput) {
    Floor(-10, 10);
    Player* p = MakePlayer();
    hub.SetPause(true);
    EXPECT_TRUE(p->playerInput()->pause());
    hub.SetPause(false);
    hub.SetInPond(true);
    EXPECT_FLOAT_EQ(p->statusSpdRatio()->spdRatio(), param->pondSpdRatio());
    hub.SetInPond(false);
    EXPECT_FLOAT_EQ(p->statusSpdRatio()->spdRatio(), 1.0f);

    // After a second Initialize the landing still reaches the jump rules.
    p->Initialize(PlayerType::Normal, p->buttonParam(), runRatio.get(), jumpRatio.get(), nullptr);
    int landings = 0;
    auto sub = p->onLanding().Subscribe([&](engine::Collider2D*) { ++landings; });
    // The jump and the landing are both fed in by hand, without a world tick, so the count of one
    // landing and the cleared jump count come from this single hit result.
    p->jumpStatus()->OnJump(PlayerJumpStatus::JumpType::NormalJump, 0.0f);
    p->SendPlayerHitTestEvent(FieldCollision::PlayerHitTestResult{nullptr, {}, false, false, true, false});
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(p->jumpStatus()->jumpCount(), 0);
}

TEST_F(PlayerTest, WarpMovesTheObjectAndReportsTheShift) {
    Floor(-10, 100);
    Player* p = MakePlayer();
    world.RunFrames(30);
    EXPECT_TRUE(p->warpAvailable());
    std::vector<float> shifts;
    auto sub = p->onWarp().Subscribe([&](float d) { shifts.push_back(d); });
    // Read before the warp, since the reported shift is new x minus old x: from 3.0 to 0.5 it
    // would be -2.5, negative for a warp backwards.
    const float x = Pos(p).x;
    const float y = Pos(p).y;
    p->Warp(0.5f);
    EXPECT_FLOAT_EQ(Pos(p).x, 0.5f);
    EXPECT_FLOAT_EQ(Pos(p).y, y);
    ASSERT_EQ(shifts.size(), 1u);
    EXPECT_FLOAT_EQ(shifts[0], 0.5f - x);
    world.Tick();
    EXPECT_TRUE(p->isLanding());
    // One more step must carry on from the new place, still on the ground.
    EXPECT_LT(Pos(p).x, 1.0f);
}

// Each form runs at its own speed, with its own life, and only Goumou has a barrier.
TEST_F(PlayerTest, FormParametersPerForm) {
    struct Case {
        PlayerType form;
        int life;
        float runRate;
        int barrier;
    };
    const Case cases[] = {
        {PlayerType::Normal, 100, 1.00f, 0},  {PlayerType::Macho, 120, 0.95f, 0},
        {PlayerType::Dash, 80, 1.35f, 0},     {PlayerType::Slow, 110, 0.75f, 0},
        {PlayerType::Bousui, 100, 1.00f, 0},  {PlayerType::Goumou, 150, 0.90f, 30},
        {PlayerType::Biribiri, 90, 1.05f, 0}, {PlayerType::Bakuhatsu, 90, 1.00f, 0},
        {PlayerType::Fuwa, 90, 0.95f, 0},     {PlayerType::Pito, 100, 1.00f, 0},
        {PlayerType::Biyon, 90, 1.05f, 0},    {PlayerType::Gyuu, 130, 0.85f, 0},
        {PlayerType::Maki, 100, 1.10f, 0},
    };
    Floor(-10, 400);
    float y = 0.0f;
    for (const Case& c : cases) {
        // The box is 1 high and centred half a unit below y, so its top is exactly at y; lanes lie
        // 10 apart.
        Box({0.0f, y - 0.5f}, {1000.0f, 1.0f});  // each form on its own lane
        Player* p = MakePlayer(c.form, {0.0f, y + 0.001f});
        const float x0 = Pos(p).x;
        world.RunFrames(60);
        // Sixty frames are one second, so this distance is the speed: a runRate of 0.75 must give
        // three quarters of defaultSpdX.
        const float speed = (Pos(p).x - x0);
        EXPECT_EQ(p->pomType(), c.form);
        EXPECT_EQ(p->life(), c.life) << static_cast<int>(c.form);
        EXPECT_EQ(p->barrierDamage(), c.barrier) << static_cast<int>(c.form);
        EXPECT_NEAR(speed, param->moveParam().defaultSpdX * c.runRate, 0.05f) << static_cast<int>(c.form);
        EXPECT_NEAR(p->landingMoveSpdRatio(), c.runRate, 1e-4f) << static_cast<int>(c.form);
        // Ends this form's player before the next is made, as all forms share one world.
        world.Destroy(&p->gameObject());
        y += 10.0f;
    }
}

}  // namespace
