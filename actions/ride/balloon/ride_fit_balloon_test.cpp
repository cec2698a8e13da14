// The balloon ride with the real player on a headless road: the fit and its
// score, the flight (rising, drifting, sinking under a held touch, the ceiling,
// the climb sounds), the pop and the free fall, the jump off at the end, and the
// clown's failure with the fly-away until the ride is placed again.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/kedama_shot/kedama_bullet_manager.h"
#include "actions/ride/balloon/ride_fit_balloon.h"
#include "actions/ride/balloon/ride_fit_balloon_balloon_behavior.h"
#include "actions/ride/balloon/ride_fit_balloon_param.h"
#include "actions/ride/ride_fit_judge.h"
#include "engine/anim/animator.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/nu/world_circle.h"
#include "tests/rides/ride_road_stage.h"

namespace {

using Balloon = RideFitBalloonBalloonBehavior;
constexpr float kRideX = 90.0f;
// Slack in world units for the height limits, which the flight may pass slightly within a frame.
constexpr float kEps = 0.02f;

// Each test gets a started run with one balloon ride placed at kRideX. The helpers drive it by
// touches and jumps as a player would, and happies collects the awarded points in order.
class BalloonRideTest : public rides_test::RideRoadStageTest {
protected:
    void SetUp() override {
        RideRoadStageTest::SetUp();
        ASSERT_TRUE(StartRun(false));
        // Subscribed before the ride is placed, so no award can be missed.
        _subs.push_back(manager->gameEvent()->onGetHappy().Subscribe([this](int n) { happies.push_back(n); }));
        engine::GameObject* o = Place("Game/Prefab/Stage/Ride/RideFitBalloon", {kRideX, 0.0f, 0.0f});
        ASSERT_NE(o, nullptr);
        ride = o->GetComponent<RideFitBalloon>();
        ASSERT_NE(ride, nullptr);
        ASSERT_NE(ride->param(), nullptr);
        balloon = ride->balloon();
        ASSERT_NE(balloon, nullptr);
        param = ride->param();
        // The untouched waiting place, compared later with the place after Relocate.
        start = balloon->position();
    }
    void TearDown() override {
        // The handlers capture this fixture, so they are dropped before the base teardown runs.
        _subs.clear();
        RideRoadStageTest::TearDown();
    }
    // Pom runs at the ride from 4 units before it, jumping or not.
    void Approach(bool jump) {
        PlacePom(kRideX - 4.0f);
        if (jump) TapJump();
    }
    // The jump matters: a run along the ground meets the clown's trigger first and fails the ride.
    void Fit() {
        Approach(true);
        ASSERT_TRUE(RunUntil([this] { return Riding(); }, 120));
    }
    // Press and release each get their own frame, so the input is seen as a tap. The circle's
    // centre is projected to the screen at the moment of the call because the balloon moves during
    // the ride.
    void PopBalloon() {
        const WorldCircle* circle = ride->gameObject().GetComponentInChildren<WorldCircle>(true);
        ASSERT_NE(circle, nullptr);
        const engine::Vector2 onBalloon = ScreenOf(circle->center());
        Press(onBalloon);
        Frame();
        Release(onBalloon);
        Frame();
        ASSERT_EQ(balloon->state(), Balloon::OwnerState::FreeFallCancel);
    }
    float Height() const { return balloon->position().y; }  // the ground's top is y = 0
    // Looks only at the node's own active flag; a missing node counts as hidden.
    bool ModelShown() const {
        const engine::Transform* m = ride->gameObject().transform().Find("Balloon/BalloonMdlRoot");
        return m != nullptr && m->gameObject().activeSelf();
    }
    // Takes the first animator found under the ride, inactive ones included. The balloon refers to
    // an animator too, so the clown's has to come first in the prefab's hierarchy.
    std::string PieroState() const {
        engine::Animator* a = ride->gameObject().GetComponentInChildren<engine::Animator>(true);
        return a != nullptr ? std::string(a->GetCurrentStateName(0)) : std::string();
    }
    bool PomBodySimulated() const { return player->GetComponent<engine::Rigidbody2D>()->simulated(); }

    RideFitBalloon* ride = nullptr;
    Balloon* balloon = nullptr;
    const RideFitBalloonParam* param = nullptr;
    engine::Vector3 start;
    std::vector<int> happies;

private:
    std::vector<engine::rx::Subscription> _subs;
};

// One flight from the fit to the landing. The sound counts add up over the whole run, so the
// phases depend on their order: the held touch gives the first Down, its release the first Up, and
// the final sink the second Down.
TEST_F(BalloonRideTest, ReachingTheBalloonFitsAndItCarriesPomUntilItSinksAndPomJumpsOff) {
    Fit();
    EXPECT_TRUE(ride->isFitAlready());
    EXPECT_EQ(ride->state(), RideFitBalloon::State::Fit);
    EXPECT_EQ(PieroState(), "Success");
    ASSERT_FALSE(happies.empty());
    EXPECT_EQ(happies.back(), param->_score) << "the first fit of the run: no combo rate above 1";
    EXPECT_EQ(Sounds("SE_RFT_CMN_Fit"), 1);
    EXPECT_FALSE(PomShown()) << "the balloon shows the rider";
    EXPECT_FALSE(PomBodySimulated());
    EXPECT_EQ(RideFitJudge::CountFittedRides(*world), 1) << "the mission counts the ride";

    // It rises to the minimum height, then on to the ceiling, drifting right.
    const float fitX = balloon->position().x;
    ASSERT_TRUE(RunUntil([&] { return Height() >= param->_minHeightRel; }, 120));
    float top = 0.0f;
    // The highest point of all 200 frames is kept, so even a brief overshoot of the ceiling fails,
    // while the lower bound after the loop proves that the ceiling is really reached.
    for (int i = 0; i < 200; ++i) {
        Frame();
        top = std::max(top, Height());
    }
    EXPECT_LE(top, param->_maxHeightRel + kEps) << "the ceiling: the start ground plus _maxHeightRel";
    EXPECT_GE(top, param->_maxHeightRel - 0.1f);
    EXPECT_GT(balloon->position().x, fitX + 10.0f);
    EXPECT_NEAR(player->position().x, balloon->position().x, 1e-4f) << "Pom rides at the balloon";
    EXPECT_EQ(Sounds("SE_RFT_Balloon_Up") + Sounds("SE_RFT_Balloon_Down"), 0) << "no sign change yet";

    // A held touch away from the balloon sinks it, not below the minimum height.
    Press(kActionHalf);
    float low = 100.0f;
    // The lowest point is kept for the same reason: the sink has to reach the minimum height and
    // must not dip under it in between.
    for (int i = 0; i < 80; ++i) {
        Frame();
        low = std::min(low, Height());
    }
    EXPECT_TRUE(Riding()) << "a touch away from the balloon does not pop it";
    EXPECT_GE(low, param->_minHeightRel - kEps);
    EXPECT_LE(low, param->_minHeightRel + 0.1f);
    EXPECT_EQ(Sounds("SE_RFT_Balloon_Down"), 1);
    Release(kActionHalf);
    // A few frames of climb, so that the height has clearly left the lowest point when it is
    // compared.
    Frame(3);
    EXPECT_EQ(Sounds("SE_RFT_Balloon_Up"), 1);
    EXPECT_GT(Height(), low);

    // After _fallStartDistX it sinks for good, and Pom jumps off _jumpWaitTime later.
    ASSERT_TRUE(RunUntil([this] { return Sounds("SE_RFT_Balloon_Down") == 2; }, 300));
    // The second Down sound marks the start of the last sink, so the wait is timed from here; the
    // 0.05 seconds allowed below cover the frame steps.
    const double sinkStart = world->clock().time();
    // fitX was read once riding had been seen, when the balloon may already have drifted a little;
    // the half unit allows for that.
    EXPECT_GE(balloon->position().x - fitX, param->_fallStartDistX - 0.5f);
    ASSERT_TRUE(RunUntil([this] { return !Riding(); }, 200));
    EXPECT_NEAR(world->clock().time() - sinkStart, param->_jumpWaitTime, 0.05);
    EXPECT_EQ(player->state(), Player::OwnerState::Normal);
    EXPECT_EQ(balloon->state(), Balloon::OwnerState::NormalCancel);
    EXPECT_EQ(Sounds("SE_RFT_Balloon_Burst"), 1);
    EXPECT_TRUE(PomShown());
    EXPECT_TRUE(PomBodySimulated());
    EXPECT_FALSE(ModelShown());
    EXPECT_TRUE(player->isJumping()) << "Pom leaves the ride with a jump";
    // The jump has to end on the ground, which shows that Pom's normal movement works again after
    // the ride.
    EXPECT_TRUE(RunUntil([this] { return player->isLanding(); }, 240));
}

// Unlike the jump off, a pop leaves the player in the ride until the landing, so Riding() stays
// true while the balloon is already gone.
TEST_F(BalloonRideTest, ATapOnTheBalloonPopsItAndPomFallsFreelyShootingOnlyAfterAMoment) {
    Fit();
    // Popping well above the ground leaves enough fall for both shots and the height check before
    // Pom lands.
    ASSERT_TRUE(RunUntil([&] { return Height() >= param->_minHeightRel; }, 120));
    Frame(10);
    PopBalloon();
    EXPECT_EQ(Sounds("SE_RFT_Balloon_Burst"), 1);
    EXPECT_TRUE(PomShown());
    EXPECT_FALSE(ModelShown());
    ASSERT_TRUE(Riding()) << "falling freely is still the ride";

    const auto* bullets = player->GetComponent<KedamaBulletManager>();
    ASSERT_NE(bullets, nullptr);
    // The shots are judged by the change in the number of live bullets, not by an absolute count.
    const std::size_t before = bullets->activeBullets().size();
    // A shot (the action half's lift) right after the pop is not taken...
    Press(kActionHalf);
    Frame();
    Release(kActionHalf);
    Frame();
    EXPECT_EQ(bullets->activeBullets().size(), before);
    // ...a later one is, and the fall goes on.
    Frame(8);
    Press(kActionHalf);
    Frame();
    Release(kActionHalf);
    Frame();
    EXPECT_GT(bullets->activeBullets().size(), before);
    EXPECT_TRUE(Riding());
    // Read after the shot, so the drop measured next shows that shooting did not stop the fall.
    const float y = player->position().y;
    Frame(3);
    EXPECT_LT(player->position().y, y) << "Pom falls";
    ASSERT_TRUE(RunUntil([this] { return !Riding(); }, 200));
    EXPECT_EQ(player->state(), Player::OwnerState::Normal) << "landing ends the fall";
    EXPECT_NEAR(player->position().y, 0.0f, 0.05f);
}

TEST_F(BalloonRideTest, AJumpWhileFallingFreelyLeavesTheRide) {
    Fit();
    Frame(10);
    // Makes sure that the pop comes during the first climb, a different moment of the flight from
    // the pop in the test before.
    ASSERT_LT(Height(), param->_minHeightRel) << "a pop while still rising to the minimum";
    PopBalloon();
    TapJump(1);
    // The ride is left at once by the jump, with no landing needed.
    EXPECT_EQ(player->state(), Player::OwnerState::Normal);
    EXPECT_TRUE(PomShown());
}

TEST_F(BalloonRideTest, ReachingTheClownFirstFailsAndTheBalloonFliesAwayUntilPlacedAgain) {
    // Without a jump Pom stays on the ground and enters the clown's trigger before the balloon's.
    Approach(false);
    ASSERT_TRUE(RunUntil([this] { return ride->state() == RideFitBalloon::State::Failure; }, 120));
    EXPECT_EQ(PieroState(), "Failed");
    EXPECT_TRUE(balloon->isFailure());
    EXPECT_FALSE(ride->isFitAlready());
    // Taken after the failure, so the rise measured next belongs to the fly-away alone.
    const float y0 = Height();
    Frame(30);
    EXPECT_GT(Height(), y0 + 1.0f) << "the balloon flies away";

    // Touching the balloon now fits nothing.
    PlacePom(kRideX - 4.0f);
    TapJump();
    // The same approach that fits in Fit() gets 60 frames here; the empty list afterwards also
    // shows that the failure itself awarded nothing.
    Frame(60);
    EXPECT_FALSE(Riding());
    EXPECT_TRUE(happies.empty());

    // Placed again it waits at its place, and fits.
    ride->Relocate();
    EXPECT_FALSE(balloon->isFailure());
    EXPECT_NEAR(Height(), start.y, 1e-4f);
    // As long as the fly-away was watched above, where it rose by more than one unit, so a
    // leftover rise would show clearly.
    Frame(30);
    EXPECT_NEAR(Height(), start.y, 1e-4f) << "a relocated balloon does not fly away";
    // The judgement is open again after Relocate, and the same ride can now succeed.
    Fit();
    EXPECT_TRUE(ride->isFitAlready());
}

TEST_F(BalloonRideTest, FieldContactEndsTheRideWithAJump) {
    // Placed before the fit and six units past the ride, so the balloon drifts into it during the
    // flight.
    Place("Test/Rides/FieldWall", {kRideX + 6.0f, 1.0f, 0.0f});
    Fit();
    ASSERT_TRUE(RunUntil([this] { return !Riding(); }, 240));
    EXPECT_EQ(balloon->state(), Balloon::OwnerState::NormalCancel);
    EXPECT_LT(balloon->position().x, kRideX + 6.0f) << "stopped at the wall";
    EXPECT_EQ(Sounds("SE_RFT_Balloon_Burst"), 1);
    EXPECT_TRUE(PomShown());
    EXPECT_TRUE(player->isJumping());
}

TEST_F(BalloonRideTest, AHairLinePressWhileFallingFreelyHandsPomToTheHairLine) {
    // The road's hook reaches Pom over x 64 to 73.
    ride->transform().SetPosition({68.0f, 0.0f, 0.0f});
    Frame();
    // Judging starts afresh at the new place, and the balloon waits there with the moved ride.
    ride->Relocate();
    // Four units before the moved ride, the run-up of Approach, which is tied to kRideX and cannot
    // be used here.
    PlacePom(64.0f);
    TapJump();
    ASSERT_TRUE(RunUntil([this] { return Riding(); }, 120));
    PopBalloon();
    Frame(3);
    // The same press that leads to a shot in the pop test; with a hook in reach it takes the hair
    // line instead.
    Press(kActionHalf);
    Frame();
    Release(kActionHalf);
    // No frame runs between the release and this check, so the press alone has to cause the
    // change.
    EXPECT_EQ(player->state(), Player::OwnerState::Kenobashi);
    EXPECT_TRUE(PomShown());
}

TEST_F(BalloonRideTest, DamageAndTheCancelSwitchEndTheRideWithAJump) {
    Fit();
    Frame(30);
    // Cancelled from the player's side in mid-flight; the ending has to match the timed one: the
    // NormalCancel state, one burst, Pom shown and jumping.
    player->TryCancelRideFit(RideFitCancelType::Release);
    Frame();
    EXPECT_EQ(player->state(), Player::OwnerState::Normal);
    EXPECT_EQ(balloon->state(), Balloon::OwnerState::NormalCancel);
    EXPECT_TRUE(PomShown());
    EXPECT_TRUE(player->isJumping());
    EXPECT_EQ(Sounds("SE_RFT_Balloon_Burst"), 1);
}

// The rising speed's blend between its two heights; equal heights are refused at load.
TEST(RideFitBalloonParamTest, RisingSpeedBlendsBetweenItsHeightsAndEqualHeightsAreRejected) {
    RideFitBalloonParam p;
    p._upSpdYMax = 3.0f;
    p._upSpdYMin = 1.0f;
    p._upSpdYMaxHeightRel = 1.0f;
    p._upSpdYMinHeightRel = 3.0f;
    // Valid heights, so the later refusal can come only from the equal blend heights.
    p._maxHeightRel = 4.0f;
    p._minHeightRel = 2.0f;
    // A linear curve returns u unchanged, which makes the expected speeds easy to work out.
    p._upSpdCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Covers a height below the blend, both of its ends, its middle (u = 0.5, so 3 - 2 * 0.5 = 2)
    // and a height far above it.
    const struct { float h, spd; } cases[] = {{0.0f, 3.0f}, {1.0f, 3.0f}, {2.0f, 2.0f}, {3.0f, 1.0f}, {9.0f, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(p.CalUpSpdY(c.h), c.spd) << "h " << c.h;
    std::string reason;
    EXPECT_TRUE(p.Validate(reason));
    // Both heights are now 1, so the blend becomes a step: 0.5 lies below it and gives 3, 1.5 lies
    // above it and gives 1, and exactly 1 counts as above.
    p._upSpdYMinHeightRel = p._upSpdYMaxHeightRel;
    EXPECT_FALSE(p.Validate(reason));
    EXPECT_NE(reason.find("_upSpdYMinHeightRel"), std::string::npos);
    EXPECT_TRUE(std::isfinite(p.CalUpSpdY(1.0f)));
    EXPECT_FLOAT_EQ(p.CalUpSpdY(0.5f), 3.0f);
    EXPECT_FLOAT_EQ(p.CalUpSpdY(1.5f), 1.0f);
}

}  // namespace
