/*
 * Runs the ride fit and the two goal fit failure states against a scripted ride or a real goal
 * object. The link stands in for the player's side of the states: it owns the machine, supplies
 * the failure data and records landings and fit results. The ride tests script the ride's answers
 * and check when Pom leaves, while the failure tests follow the states step by step up to the fit
 * on the goal.
 */
#include <gtest/gtest.h>

#include "player/goal_fit/i_goal_ft_fit.h"
#include "player/state/goal_fit_hit_failure_state.h"
#include "player/state/goal_fit_passing_failure_state.h"
#include "player/state/player_state_ride_fit.h"
#include "tests/goal_fit/goal_fit_test_world.h"
#include "tests/goal_fit/scripted_ride.h"

namespace {

using goal_fit_test::GoalFitWorld;
using goal_fit_test::ScriptedRide;

class FitStatesTest : public GoalFitWorld {};

// One state object serves four rides in turn, so each round also shows that the exit left nothing
// behind that disturbs the next one.
TEST_F(FitStatesTest, RideCarriesPomUntilItAsksToLeave) {
    struct Case {
        bool fromInput;
        RideFitNextState next;
        // The blank at the end keeps "state 2 " from matching a longer number.
        const char* asked;  // the refusal logged while the slot is empty
    };
    const Case cases[] = {{true, RideFitNextState::Normal, "state 0 "},
                          {true, RideFitNextState::Kenobashi, "state 2 "},
                          {false, RideFitNextState::Normal, "state 0 "},
                          {false, RideFitNextState::Kenobashi, "state 2 "}};
    Player* p = MakePlayer(PlayerType::Normal, {0.0f, 0.001f});
    PlayerStateRideFit state(*p, *link, *link);
    for (const Case& c : cases) {
        // Log lines before this mark belong to earlier rounds and must not count.
        const std::size_t mark = logs.lines().size();
        ScriptedRide ride;
        state.SetRideFitTarget(&ride);
        const int fits0 = middleFits;
        link->machine.Entry(&state);
        EXPECT_EQ(ride.player, link.get());
        EXPECT_EQ(middleFits, fits0 + 1);
        EXPECT_EQ(p->attackStatus()->playerStatus(), PlayerStatus::RideFit);
        // A condition that is never true turns Until into a plain run of ten frames, and the ride
        // must have been moved once in each.
        Until(p, [] { return false; }, 10);
        EXPECT_EQ(ride.moves, 10);
        EXPECT_TRUE(link->landed);
        EXPECT_NEAR(p->position().x, ride.foot.x, 1e-4f) << "Pom sits at the ride's foot";
        EXPECT_FALSE(LoggedSince(mark, "is not available"));

        (c.fromInput ? ride.inputNext : ride.moveNext) = c.next;
        Until(p, [] { return false; }, 1);
        // UpdateInput comes before Move in a frame. A leave asked for by the input skips that
        // frame's Move and the count stays at 10; one asked for by Move itself needs the eleventh
        // call.
        EXPECT_EQ(ride.moves, c.fromInput ? 10 : 11) << "no Move after UpdateInput ends the ride";
        const Player::OwnerState to =
            c.next == RideFitNextState::Normal ? Player::OwnerState::Normal : Player::OwnerState::Kenobashi;
        // Either outcome proves the request: the player has changed to the state, or has logged
        // that it cannot.
        EXPECT_TRUE(LoggedSince(mark, c.asked) || p->state() == to) << "the player is sent to " << c.asked;
        link->machine.Exit();
        EXPECT_EQ(state.rideFitTarget(), nullptr);
        EXPECT_EQ(p->attackStatus()->playerStatus(), PlayerStatus::Normal);
        EXPECT_TRUE(p->cursorDispEnable());
        EXPECT_FALSE(p->calcIdealYSelf());
    }
    // One fit sound for each of the four rounds.
    EXPECT_EQ(w.PlayCount("SE_RFT_CMN_Fit"), 4);
}

TEST_F(FitStatesTest, RideCancelLeavesToTheRunAndWithoutStageNoReleaseEvent) {
    Player* p = MakePlayer(PlayerType::Normal, {0.0f, 0.001f});
    int releases = 0;
    auto sub = hub.onReleaseMiddleFit().Subscribe([&](engine::rx::Unit) { ++releases; });
    PlayerStateRideFit state(*p, *link, *link);
    ScriptedRide ride;
    state.SetRideFitTarget(&ride);
    link->machine.Entry(&state);
    Until(p, [] { return false; }, 3);
    // Cancelled from outside, through the state's target, where the test above lets the ride
    // itself ask to leave.
    state.rideFitTarget()->Cancel(RideFitCancelType::Release);
    Until(p, [] { return false; }, 1);
    EXPECT_TRUE(logs.Contains("state 0 ") || p->state() == Player::OwnerState::Normal);
    link->machine.Exit();
    EXPECT_EQ(releases, 0) << "no stage manager: no release event";
}

// Pom starts at x = 6, left of the goal at 8, and is bounced further left. He then runs back to
// the failure position at 5 and jumps from there onto the goal's left side.
TEST_F(FitStatesTest, HitFailureBouncesCrashesRunsAndFitsZureLeft) {
    GoalFTSimple* goal = MakeGoal(8.0f, PlayerType::Normal);
    ASSERT_NE(goal, nullptr);
    Player* p = MakePlayer(PlayerType::Normal, {6.0f, 0.001f});
    p->playerMove()->MoveStart();  // the auto-run of play
    link->failure = {GameEventDispatcher::GoalFitFailureType::Hit, 5.0f};
    GoalFitHitFailureState state(*p, *link, presentation);
    link->machine.Entry(&state);
    auto* model = goal->transform().Find("Model")->gameObject().GetComponent<engine::Animator>();
    // The animator is read only after a tick, which lets it take up the animation requested on
    // entry.
    w.world.Tick();
    EXPECT_EQ(model->GetCurrentStateName(0), "Damage");

    ASSERT_TRUE(Until(p, [&] { return state.state() != GoalFitHitFailureState::State::Jump; }));
    EXPECT_LT(p->position().x, 6.0f) << "the knock-back bounces Pom back";
    EXPECT_EQ(state.state(), GoalFitHitFailureState::State::Landing);
    ASSERT_TRUE(Until(p, [&] { return state.state() == GoalFitHitFailureState::State::AutoMove; }));
    ASSERT_TRUE(Until(p, [&] { return state.state() == GoalFitHitFailureState::State::AutoJump; }));
    // The run goes to the right, so the jump starts at or just past the failure position.
    EXPECT_GE(p->position().x, 5.0f);
    ASSERT_TRUE(Until(p, [&] { return link->goalFits > 0; }));
    EXPECT_EQ(link->lastResult, GoalFITResult::ZureLeft);
    // The jump ends on the goal's own left target, whatever the knock-back did before.
    EXPECT_NEAR(p->position().x, goal->autoJumpTrgLeft().x, 1e-4f);
    EXPECT_EQ(goal->ftResLoader()->wigObj()->transform().parent(), goal->transform().Find("LocatorZureLeft/Normal"));
    EXPECT_EQ(link->lastHappy, GoalFTParam::Current()->zureFitScore());
    EXPECT_EQ(fitGoals, 1);
    EXPECT_FALSE(presentation.pomController()->actualVisible());
}

// The mirror case: Pom starts in the air at x = 10, already past the goal at 8. He lands, runs on
// to the turning point, and comes back to the failure position at 9 for a jump onto the right
// side.
TEST_F(FitStatesTest, PassingFailureTurnsWalksBackAndFitsZureRight) {
    GoalFTSimple* goal = MakeGoal(8.0f, PlayerType::Normal);
    ASSERT_NE(goal, nullptr);
    Player* p = MakePlayer(PlayerType::Normal, {10.0f, 2.0f});
    p->playerMove()->MoveStart();
    link->failure = {GameEventDispatcher::GoalFitFailureType::Passing, 9.0f};
    GoalFitPassingFailureState state(*p, *link, presentation);
    link->machine.Entry(&state);
    using S = GoalFitPassingFailureState::State;
    ASSERT_TRUE(Until(p, [&] { return state.state() == S::TurnWait; }));
    EXPECT_TRUE(p->isLanding());
    const float turnAt = state.turnStartPosX();
    // The turning point is the landing position plus the tuned offset. The tolerance covers the
    // distance run in the frame in which the landing is noticed.
    EXPECT_NEAR(turnAt, p->position().x + param->goalFitFailureParam()._turnStartPosXOfs, 0.2f);
    ASSERT_TRUE(Until(p, [&] { return state.state() == S::TurnJump; }));
    EXPECT_GE(p->position().x, turnAt);
    ASSERT_TRUE(Until(p, [&] { return state.state() == S::AutoMove; }));
    const float backFrom = p->position().x;
    ASSERT_TRUE(Until(p, [&] { return state.state() == S::AutoJump; }));
    EXPECT_LT(p->position().x, backFrom);
    // Walking left, Pom reaches the failure position from above, so the comparison is the reverse
    // of the one in the hit case.
    EXPECT_LE(p->position().x, 9.0f);
    ASSERT_TRUE(Until(p, [&] { return link->goalFits > 0; }));
    EXPECT_EQ(link->lastResult, GoalFITResult::ZureRight);
    EXPECT_EQ(goal->ftResLoader()->wigObj()->transform().parent(), goal->transform().Find("LocatorZureRight/Normal"));
    EXPECT_EQ(fitGoals, 1);
    EXPECT_EQ(w.PlayCount("SE_POM_CMN_GoalFit"), 1);
}

}  // namespace
