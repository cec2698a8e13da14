#include <gtest/gtest.h>

#include "player/state/stumble_state.h"
#include "player/state/wall_up_state.h"
#include "player/state/zutsuki_state.h"
#include "tests/player_downs/downs_test_world.h"

namespace {

using downs_test::DownsWorld;

class ShortStatesTest : public DownsWorld {};

// Running into a wall, Pom climbs it and ends 0.3 further on at its top edge,
// with and without the model's climb animation.
TEST_F(ShortStatesTest, WallUpPutsPomOnTheWallTop) {
    for (const bool withModel : {true, false}) {
        SCOPED_TRACE(withModel ? "model" : "no model");
        const float x = withModel ? 0.0f : 40.0f;
        Box({x + 5.0f, -0.5f}, {20.0f, 1.0f});
        Box({x + 3.0f, 0.6f}, {1.0f, 1.2f});  // a wall whose top is at y = 1.2
        Player* p = MakePlayer(PlayerType::Normal, {x, 0.001f}, withModel);
        WallUpState state(*p);
        int walls = 0;
        auto sub = p->onHitWall().Subscribe([&](engine::Collider2D*) { ++walls; });
        p->playerMove()->MoveStart();
        ASSERT_TRUE(Until([&] { return walls > 0; }, 300));
        ASSERT_NE(state.wallCollider(), nullptr) << "the wall the hit test reported";
        const float x0 = p->position().x;
        const std::size_t mark = logs.lines().size();
        machine.Entry(&state);
        EXPECT_TRUE(p->playerMove()->pause());
        Frames(1);
        if (withModel) {
            EXPECT_FLOAT_EQ(p->position().x, x0) << "held while climbing";
        }
        ASSERT_TRUE(Until([&] { return AskedForNormal(*p, mark); }, 600));
        EXPECT_NEAR(p->position().x, x0 + 0.3f, 1e-4f);
        EXPECT_NEAR(p->position().y, 1.2f, 1e-3f);
        machine.Exit();
    }
}

// The banana enters the stumble through the hub; the run is held until the crash
// animation ends, then goes on.
TEST_F(ShortStatesTest, BananaThroughTheHubStumblesUntilTheCrashEnds) {
    Floor(-10.0f, 200.0f);
    Player* p = MakePlayer(PlayerType::Normal, {0.0f, 0.001f});
    StumbleState state(*p);
    // The player's own banana handler changes to Stumble once the slot is wired;
    // until then the test's machine stands in for it.
    auto sub = hub.onHitBanana().Subscribe([&](engine::rx::Unit) {
        if (!p->hasState(Player::OwnerState::Stumble)) machine.Entry(&state);
    });
    p->playerMove()->MoveStart();
    Frames(5);
    const std::size_t mark = logs.lines().size();
    hub.OnHitBanana();
    EXPECT_TRUE(p->playerMove()->pause());
    if (!p->hasState(Player::OwnerState::Stumble)) {
        const float x0 = p->position().x;
        Frames(10);
        EXPECT_FLOAT_EQ(p->position().x, x0) << "held while crashing";
        ASSERT_TRUE(Until([&] { return AskedForNormal(*p, mark); }, 600));
    } else {
        EXPECT_TRUE(p->isStumble());
        ASSERT_TRUE(Until([&] { return !p->isStumble(); }, 600));
    }
    EXPECT_FALSE(p->playerMove()->pause());
    machine.Exit();
}

// Goumou's headbutt: hangs for the wind-up, then falls (a rising jump turns into a
// fall) as the headbutt attack; the landing bounces Pom and returns to the run,
// and the ratios and status are restored.
TEST_F(ShortStatesTest, HeadbuttHangsDropsAndBounces) {
    for (const bool rising : {true, false}) {
        SCOPED_TRACE(rising ? "flicked rising" : "flicked falling");
        const float x = rising ? 0.0f : 60.0f;
        Box({x + 20.0f, -0.5f}, {50.0f, 1.0f});
        Player* p = MakePlayer(PlayerType::Goumou, {x, 0.001f});
        PlayerMove* move = p->playerMove();
        move->MoveStart();
        Frames(3);
        ASSERT_TRUE(p->TryJump());
        Frames(rising ? 5 : 40);
        ASSERT_TRUE(p->isJumping());
        ASSERT_EQ(move->isRisingJumping(), rising);
        ZutsukiState state(*p, &effects);
        const std::size_t mark = logs.lines().size();
        machine.Entry(&state);
        Frames(1);  // the run's last half step
        const engine::Vector3 hang = p->position();
        Frames(static_cast<int>(param->zutsukiParam()._zutsukiTameTime * 60.0f) - 2);
        EXPECT_NEAR(p->position().x, hang.x, 1e-4f) << "hangs still";
        EXPECT_NEAR(p->position().y, hang.y, 1e-4f);
        EXPECT_FALSE(state.dropping());

        ASSERT_TRUE(Until([&] { return state.dropping(); }, 300));
        EXPECT_EQ(p->attackStatus()->specialAttackStatus(), PlayerAttackStatus::SpecialAttack::HeadButt);
        EXPECT_FLOAT_EQ(move->spdRatioX(), param->zutsukiParam()._zutsukiSpdRatioX);
        Frames(2);
        EXPECT_TRUE(move->isFallingJumping()) << "falls from where it hung";
        EXPECT_LT(p->position().y, hang.y);

        // A stomped enemy shows the stomp effect only; the drop goes on.
        p->OnStompEnemyPostDamage(nullptr);
        EXPECT_EQ(effects.stompEffects.size(), 1u);
        EXPECT_TRUE(move->isFallingJumping());
        effects.stompEffects.clear();

        const int lands = effects.headButtLands;
        ASSERT_TRUE(Until([&] { return AskedForNormal(*p, mark); }, 300));
        EXPECT_EQ(effects.headButtLands, lands + 1);
        EXPECT_TRUE(move->isRisingJumping()) << "the landing bounces";
        machine.Exit();
        EXPECT_FLOAT_EQ(move->spdRatioX(), 1.0f);
        EXPECT_FLOAT_EQ(move->spdRatioY(), 1.0f);
        EXPECT_EQ(p->attackStatus()->specialAttackStatus(), PlayerAttackStatus::SpecialAttack::Default);
    }
}

// Left from outside (a down), the headbutt still restores the ratios and status.
TEST_F(ShortStatesTest, HeadbuttLeftMidDropRestoresRatios) {
    Floor(-10.0f, 100.0f);
    Player* p = MakePlayer(PlayerType::Goumou, {0.0f, 0.001f}, false);
    p->playerMove()->MoveStart();
    Frames(3);
    ASSERT_TRUE(p->TryJump());
    Frames(3);
    ZutsukiState state(*p, &effects);
    machine.Entry(&state);
    ASSERT_TRUE(Until([&] { return state.dropping(); }, 60)) << "without a model the drop starts after the wind-up";
    machine.Exit();
    EXPECT_FLOAT_EQ(p->playerMove()->spdRatioX(), 1.0f);
    EXPECT_FLOAT_EQ(p->playerMove()->spdRatioY(), 1.0f);
    EXPECT_EQ(p->attackStatus()->specialAttackStatus(), PlayerAttackStatus::SpecialAttack::Default);
    EXPECT_GE(effects.fallStops, 1);
}

}  // namespace
