/*
 * Checks the switches by bringing a player into their triggers and reading the results from the
 * event hub, the stage manager's counts and the state of child objects. The tests on
 * StageObjectsTest set the player's position directly, so leaving and entering again is just two
 * moves. The goal-fit test lets the real player run into the switch instead, and rebuilds the
 * stage for each failure kind. The last test follows one ride from a missed fit to its cancel,
 * each step relying on the state left by the one before.
 */
#include <gtest/gtest.h>

#include "actions/ride/ride_fit_judge.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "stage/shadow/marukage.h"
#include "stage/switch/event_switch_goal_fit_failure.h"
#include "stage/switch/event_switch_treasure_box.h"
#include "tests/objects/stage_objects_fixture.h"
#include "tests/player_run/player_road_stage.h"

namespace {

using objects_test::StageObjectsTest;
using objects_test::TestRide;
using Failure = GameEventDispatcher::GoalFitFailureType;

TEST_F(StageObjectsTest, TheFallSwitchDownsThePlayerOnce) {
    // Declared before sub, whose callback writes to it by reference, so the list is destroyed
    // after the subscription.
    std::vector<GameEventDispatcher::DownType> downs;
    engine::rx::Subscription sub =
        hub->onDownPlayer().Subscribe([&downs](GameEventDispatcher::DownType d) { downs.push_back(d); });
    Place("Game/Prefab/Stage/EventSwitch/EventSwitchGameOver", {70, 1, 0});
    MovePlayer({70, 1});
    // Moving away first makes the next move a new entry. The switch sends a down for both entries,
    // so the single value expected below depends on the hub's stream, not on the switch.
    MovePlayer({0, 10});
    MovePlayer({70, 1});
    EXPECT_EQ(downs, std::vector<GameEventDispatcher::DownType>{GameEventDispatcher::DownType::Naraku});
}

TEST_F(StageObjectsTest, ATreasureBoxIsCountedBeforeItsFirstFrameAndTakenOnce) {
    engine::GameObject* o = Place("Game/Prefab/Stage/EventSwitch/EventSwitchTreasureBox", {80, 1, 0});
    auto* box = o->GetComponent<EventSwitchTreasureBox>();
    ASSERT_NE(box, nullptr);
    // The box's Start raises the total; the taken count stays 0 until a contact is reported on the
    // hub.
    EXPECT_EQ(manager->totalOtakaraNum(), 1);
    EXPECT_EQ(manager->getOtakaraNum(), 0);
    engine::GameObject& shadow = o->transform().Find("Marukage")->gameObject();
    EXPECT_TRUE(shadow.activeSelf());

    MovePlayer({80, 1});
    EXPECT_EQ(manager->getOtakaraNum(), 1);
    EXPECT_EQ(Sounds("SE_ITM_Treasure_Get"), 1);
    EXPECT_FALSE(o->transform().Find("Model")->gameObject().activeSelf());
    EXPECT_FALSE(o->transform().Find("FX_Idle")->gameObject().activeSelf());
    EXPECT_TRUE(o->transform().Find("FX_Get")->gameObject().activeSelf());
    EXPECT_FALSE(shadow.activeSelf());

    MovePlayer({0, 10});
    MovePlayer({80, 1});
    EXPECT_EQ(manager->getOtakaraNum(), 1);

    // Only the Model child was switched off. The box's own object stays active, so its Update
    // still runs and the angle changes, provided the template gives a spin speed other than zero.
    const float before = box->curRotDeg();
    world->Tick();
    EXPECT_NE(box->curRotDeg(), before) << "the hidden model keeps spinning";
}

// The real player running into each goal-fit failure switch: the switch reports its
// kind once and Pom enters that failure's state.
class GoalFitFailureSwitchTest : public player_run_test::PlayerRoadStageTest {};

TEST_F(GoalFitFailureSwitchTest, ReportsItsKindOnceAndPomEntersThatFailure) {
    struct Case {
        const char* path;
        Failure type;
        Player::OwnerState state;
    } cases[] = {
        {"Game/Prefab/Stage/EventSwitch/EventSwitchGoalFitFailure_Hit", Failure::Hit,
         Player::OwnerState::GoalFitHitFailure},
        {"Game/Prefab/Stage/EventSwitch/EventSwitchGoalFitFailure_Passing", Failure::Passing,
         Player::OwnerState::GoalFitPassingFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(StartRun(false));
        std::vector<GameEventDispatcher::GaolFitFailureEventData> events;
        engine::rx::Subscription all = manager->gameEvent()->onGoalFitFailure().Subscribe(
            [&events](const GameEventDispatcher::GaolFitFailureEventData& d) { events.push_back(d); });
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>(c.path);
        ASSERT_NE(t, nullptr);
        // The switch goes 4 units ahead of wherever the player is now, so the run carries the
        // player into it within the 120 frames allowed below.
        const float x = player->position().x + 4.0f;
        engine::GameObject* o = engine::Instantiate(*t, {x, 1.0f, 0.0f}, engine::Quaternion::identity());
        ASSERT_TRUE(RunUntil([&] { return !events.empty(); }, 120)) << "Pom runs into the switch";
        EXPECT_EQ(player->state(), c.state);
        // The state is checked before these extra frames because it may move on; the frames then
        // give a second report time to show up.
        Frame(30);
        ASSERT_EQ(events.size(), 1u) << "each switch fires once";
        EXPECT_EQ(events[0].type, c.type);
        // The template's jump point lies 3 units past the switch: a player at x 10 gives a switch
        // at 14 and a reported 17. An unresolved point would report 14 and fail here.
        EXPECT_FLOAT_EQ(events[0].autoJumpPosX, x + 3.0f);
        EXPECT_FALSE(o->GetComponent<EventSwitchGoalFitFailure>()->enable());
        // A fresh stage for the next case. SetUp also runs after the last one, so the TearDown
        // that gtest calls itself finds a stage to close.
        TearDown();
        SetUp();
    }
}

TEST_F(StageObjectsTest, ARideIsJudgedFittedCarriedAndCancelledThroughTheContract) {
    engine::GameObject* o = Place("Test/Objects/TestRide", {150, 0, 0});
    auto* ride = o->GetComponent<TestRide>();
    ASSERT_NE(ride, nullptr);

    player->velocity = {4, 2};  // rising into the success side: no fit
    MovePlayer({150, 1});
    EXPECT_FALSE(ride->isFitAlready());
    MovePlayer({150, 10});
    player->velocity = {4, -2};
    MovePlayer({148, 0.5f});  // the failure side
    EXPECT_EQ(ride->failures, 1);
    EXPECT_FALSE(ride->isFitAlready()) << "a failure does not lock the ride";
    MovePlayer({150, 10});
    // This is the spot where the first attempt was refused. The test has left the velocity at (4,
    // -2), so this time the player arrives falling.
    MovePlayer({150, 1});
    ASSERT_TRUE(ride->isFitAlready());
    // The braces make a list holding the single value 100, so this also proves the fit was
    // rewarded once.
    EXPECT_EQ(player->fitHappy, std::vector<int>{100});
    EXPECT_EQ(player->ride(), ride);
    EXPECT_TRUE(player->movePaused);
    EXPECT_FALSE(player->colEnabled);
    EXPECT_FALSE(o->transform().Find("SuccessEvaluator")->gameObject().activeSelf());
    EXPECT_TRUE(o->transform().Find("PlayerCol")->gameObject().activeSelf());
    EXPECT_EQ(RideFitJudge::CountFittedRides(*world), 1);

    // Read before the step, since StepRide moves the player. A step of 0.5 must add 3 units, a
    // rate of 6.
    const float x0 = player->transform().position().x;
    EXPECT_EQ(player->StepRide(0.5f), RideFitNextState::RideFit);
    EXPECT_FLOAT_EQ(player->transform().position().x, x0 + 3.0f) << "the ride carries Pom on its footPos";

    // Placed where the ride has just carried the player, so the trigger overlaps without a
    // MovePlayer call.
    Place("Game/Prefab/Stage/EventSwitch/EventSwitchCancelRideFit", player->transform().position());
    world->Tick(2, -1.0);
    EXPECT_EQ(ride->state, TestRide::State::Left);
    EXPECT_EQ(player->jumps, 1) << "the rider jumps off";
    EXPECT_TRUE(player->colEnabled);
    // Taken after the cancel, so the comparison below covers only the StepRide that leaves the
    // ride.
    const int moves = ride->moves;
    EXPECT_EQ(player->StepRide(0.5f), RideFitNextState::Normal);
    EXPECT_EQ(ride->moves, moves) << "no Move once UpdateInput leaves";
    EXPECT_FALSE(player->inRideState);
    EXPECT_EQ(RideFitJudge::CountFittedRides(*world), 1) << "a left ride still counts";
}

}  // namespace
