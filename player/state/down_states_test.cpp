/*
 * Enters the four down states directly through the test's machine and measures what they do to
 * Pom, the run, the effects and the game over. Each state is built for a player on a fresh floor,
 * entered, stepped by frames and, in the looping tests, exited before it is destroyed. Times are
 * compared through the fixture's time and gameOverAt, which the loops reset for every case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "player/state/down_enemy_attack_state.h"
#include "player/state/down_fire_state.h"
#include "player/state/down_ike_state.h"
#include "player/state/down_naraku_state.h"
#include "tests/player_downs/downs_test_world.h"

namespace {

using downs_test::DownsWorld;

class DownStatesTest : public DownsWorld {};

// The abyss and the pond downs both end the stage after narakuDownTime, once.
TEST_F(DownStatesTest, AbyssAndPondRaiseOneGameOverAfterTheAbyssDownTime) {
    struct Case {
        bool pond;
        const char* cry;
    };
    for (const Case c : {Case{false, "VO_GMK_Hell_FUGYA"}, Case{true, "VO_GMK_Pond_BUKUBUKU"}}) {
        SCOPED_TRACE(c.cry);
        gameOverAt.clear();
        time = 0.0f;
        Floor(-50.0f, 200.0f);
        // The two cases stand 100 apart on the same long floor, so the second player does not
        // start where the first one is.
        Player* p = MakePlayer(PlayerType::Normal, {c.pond ? 100.0f : 0.0f, 0.001f});
        p->playerMove()->MoveStart();
        Frames(3);
        std::unique_ptr<IState> state;
        if (c.pond) {
            state = std::make_unique<DownIkeState>(*p);
        } else {
            // Only the abyss state is given the effects, which is why the count after the loop is
            // 1 and not 2.
            state = std::make_unique<DownNarakuState>(*p, &effects);
        }
        const float t0 = time;
        const int cries = w.PlayCount(c.cry);
        machine.Entry(state.get());
        EXPECT_EQ(w.PlayCount(c.cry), cries + 1);
        // Steps past the end on purpose: a down time of 1.5 s gives 90 + 30 = 120 frames, and the
        // last half second would reveal a second game over.
        Frames(static_cast<int>(std::ceil(param->narakuDownTime() * 60.0f)) + 30);
        ASSERT_EQ(gameOverAt.size(), 1u) << "one game over, however long the state lasts";
        const float dt = w.world.clock().deltaTime();
        // The timer is only checked once a frame, so the event may come up to one frame late; the
        // 1.01 leaves room for rounding.
        EXPECT_NEAR(gameOverAt[0] - t0, param->narakuDownTime(), dt * 1.01f);
        machine.Exit();
    }
    EXPECT_EQ(effects.damageEffects.size(), 1u) << "the abyss down shows the hit flash once";
}

// The pond down slows the run (not paused) to the minimum ratio over ikeMoveStopTime.
TEST_F(DownStatesTest, PondSlowsTheRunToItsMinimum) {
    Floor(-50.0f, 200.0f);
    Player* p = MakePlayer(PlayerType::Normal, {0.0f, 0.001f});
    PlayerMove* move = p->playerMove();
    move->MoveStart();
    // A start other than 1 shows that the slowdown begins at the ratio found on entry.
    move->set_spdRatioX(0.8f);
    Frames(3);
    DownIkeState state(*p);
    machine.Entry(&state);
    Frames(static_cast<int>(param->ikeMoveStopTime() * 30.0f));  // about half the stop time
    EXPECT_FALSE(move->pause());
    EXPECT_LT(move->spdRatioX(), 0.8f);
    EXPECT_GT(move->spdRatioX(), param->ikeMoveSpdRatioMin());
    const float x0 = p->position().x;
    // Together with the first half this makes about 1.5 times the stop time, so the blend is
    // clamped at its end and the ratio can be compared with the minimum itself.
    Frames(static_cast<int>(param->ikeMoveStopTime() * 60.0f));
    EXPECT_FLOAT_EQ(move->spdRatioX(), param->ikeMoveSpdRatioMin());
    EXPECT_FLOAT_EQ(move->spdRatioY(), param->ikeMoveSpdRatioMin());
    EXPECT_GT(p->position().x, x0) << "still moving, slowly";
}

// The knock-back flies with the player's current parameters, lands on the floor
// (a ceiling turns it into a fall) and the game over follows the down animation.
TEST_F(DownStatesTest, EnemyAttackDownKnocksBackLandsAndEndsTheStage) {
    struct Case {
        const char* name;
        float ceilingY;      // 0: none
        float jumpSpdScale;  // a ride's parameters in force
    };
    // The plain case has to come first, since the ride case is measured against its peak.
    const Case cases[] = {{"plain", 0.0f, 1.0f}, {"ceiling", 1.6f, 1.0f}, {"ride param", 0.0f, 1.5f}};
    float plainPeak = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameOverAt.clear();
        time = 0.0f;
        // Floors 20 wide at x = 0, 30 and 60 leave gaps of 10, so a ceiling hangs over its own
        // case only.
        const float x = 30.0f * static_cast<float>(&c - cases);
        Box({x, -0.5f}, {20.0f, 1.0f});
        // The box is 1 high and centred 0.5 above ceilingY, which puts its underside at ceilingY.
        if (c.ceilingY > 0.0f) Box({x, c.ceilingY + 0.5f}, {20.0f, 1.0f});
        Player* p = MakePlayer(PlayerType::Normal, {x, 0.001f});
        Frames(2);
        const DownEnemyAttackStateParam base = p->actualDownEnemyAttackParam();
        ASSERT_GT(base.jumpSpd, 0.0f);
        if (c.jumpSpdScale != 1.0f) {
            // Set before the entry, because the jump takes its speed there. Only the upward speed
            // is scaled, so the x check below holds for all the cases.
            p->SetDownEnemyAttackParam({base.jumpSpd * c.jumpSpdScale, base.jumpMoveSpdX});
        }
        DownEnemyAttackState state(*p);
        const int lifeZero = w.PlayCount("SE_POM_LifeZero");
        machine.Entry(&state);
        const float t0 = time;
        EXPECT_TRUE(p->playerMove()->pause());
        EXPECT_EQ(w.PlayCount("SE_POM_LifeZero"), lifeZero + 1);
        float peak = 0.0f;
        ASSERT_TRUE(Until([&] {
            peak = std::max(peak, p->position().y);
            return state.state() == DownEnemyAttackState::State::Down;
        }, 300));
        const float landedX = p->position().x;
        EXPECT_NEAR(p->position().y, 0.0f, 0.02f) << "on the floor";
        // The state moves Pom by speed times dt each frame, so the distance is speed times air
        // time: -2 over 0.5 s would give -1.
        EXPECT_NEAR(landedX - x, base.jumpMoveSpdX * (time - t0), 0.2f) << "knocked back along x";
        if (c.ceilingY > 0.0f) {
            // Pom's position is at his feet, so under a ceiling at 1.6 they must stay below 0.7.
            EXPECT_LT(peak, c.ceilingY - 0.9f) << "the head stops at the ceiling";
        } else if (c.jumpSpdScale == 1.0f) {
            plainPeak = peak;
        } else {
            // Under constant gravity the height grows with the square of the speed, 1.5 * 1.5 =
            // 2.25, so asking for 1.5 times the peak leaves a wide margin.
            EXPECT_GT(peak, plainPeak * 1.5f) << "the ride's knock-back flies higher";
        }
        ASSERT_TRUE(Until([&] { return !gameOverAt.empty(); }, 900));
        // Only a lower bound, because the length of the down animation comes on top of the down
        // time.
        EXPECT_GE(gameOverAt[0] - t0, param->enemyDownTime());
        Frames(5);
        EXPECT_EQ(gameOverAt.size(), 1u);
        EXPECT_FLOAT_EQ(p->position().x, landedX) << "nothing moves once down";
        machine.Exit();
        p->ResetDownEnemyAttackParam();
    }
}

// A fire down on the ground starts at once with the run held; in the air Pom falls
// straight down with the run unpaused and the down waits for the landing.
TEST_F(DownStatesTest, FireDownWaitsForTheGroundThenFadesToGameOver) {
    for (const bool inAir : {false, true}) {
        SCOPED_TRACE(inAir ? "in the air" : "landed");
        gameOverAt.clear();
        effects.fireVisible.clear();
        const float x = inAir ? 50.0f : 0.0f;
        Box({x, -0.5f}, {30.0f, 1.0f});
        Player* p = MakePlayer(PlayerType::Normal, {x, 0.001f});
        PlayerMove* move = p->playerMove();
        move->MoveStart();
        Frames(3);
        if (inAir) {
            ASSERT_TRUE(p->TryJump());
            // Long enough to be well off the floor but not yet back on it, which the next line
            // confirms.
            Frames(20);
            ASSERT_TRUE(p->isJumping());
        }
        DownFireState state(*p, &effects);
        machine.Entry(&state);
        // Checked right after the entry: the pause is decided there, from whether Pom is landed.
        EXPECT_EQ(move->pause(), !inAir);
        if (inAir) {
            EXPECT_EQ(state.state(), DownFireState::State::WaitLanding);
            const float x0 = p->position().x;
            const float y0 = p->position().y;
            Frames(5);
            EXPECT_FLOAT_EQ(p->position().x, x0) << "straight down";
            EXPECT_LT(p->position().y, y0);
            ASSERT_TRUE(Until([&] { return state.state() != DownFireState::State::WaitLanding; }, 300));
            EXPECT_TRUE(p->isLanding());
        }
        EXPECT_EQ(state.state(), DownFireState::State::Down);
        const float t0 = time;
        ASSERT_TRUE(Until([&] { return state.state() == DownFireState::State::FadeOutWait; }, 600));
        // One call with false: the fire is hidden once, on the way into FadeOutWait.
        EXPECT_EQ(effects.fireVisible, std::vector<bool>{false});
        const float tFade = time;
        ASSERT_TRUE(Until([&] { return !gameOverAt.empty(); }, 600));
        // The countdown starts with FadeOutWait and not with the entry, so the time is taken from
        // tFade.
        EXPECT_NEAR(gameOverAt[0] - tFade, param->fireDownTime(), w.world.clock().deltaTime() * 1.01f);
        EXPECT_GT(tFade, t0);
        Frames(5);
        EXPECT_EQ(gameOverAt.size(), 1u);
        EXPECT_EQ(state.state(), DownFireState::State::None);
        machine.Exit();
    }
}

}  // namespace
