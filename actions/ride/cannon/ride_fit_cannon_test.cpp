// The cannon ride with the real player on a headless road: the fit onto the
// pirate and the camera's hold, the barrel's swing between the angles and the
// taps it takes, the shot's flight, the pirate's roll and stand-up with Pom's
// finishing jump, damage in flight, and the angle lists it must cope with.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/ride/cannon/ride_fit_cannon.h"
#include "actions/ride/cannon/ride_fit_cannon_param.h"
#include "engine/anim/animator.h"
#include "engine/physics/rigidbody_2d.h"
#include "stage/event/game_event_dispatcher.h"
#include "tests/rides/ride_road_stage.h"

namespace {

using Cannon = RideFitCannon;
using CState = RideFitCannon::State;
using Status = RideFitCannon::MoveStatus;
constexpr float kCannonX = 90.0f;

// Places one cannon on the road for each test and records the score and camera hint events from
// the stage's hub. The helpers get Pom onto the pirate and drive frames until a wanted state shows
// up.
class CannonRideTest : public rides_test::RideRoadStageTest {
protected:
    void SetUp() override {
        RideRoadStageTest::SetUp();
        ASSERT_TRUE(StartRun(false));
        // Subscribed before the cannon is placed, so an event raised from its first moment on is
        // counted.
        GameEventDispatcher* hub = manager->gameEvent();
        _subs.push_back(hub->onGetHappy().Subscribe([this](int n) { happies.push_back(n); }));
        _subs.push_back(hub->onEnterCamHintArea().Subscribe([this](const GameCameraHintAreaParam&) { ++hintsIn; }));
        _subs.push_back(hub->onExitCamHintArea().Subscribe([this](const GameCameraHintAreaParam&) { ++hintsOut; }));
        engine::GameObject* o = Place("Game/Prefab/Stage/Ride/RideFitCannon", {kCannonX, 0.0f, 0.0f});
        ASSERT_NE(o, nullptr);
        cannon = o->GetComponent<Cannon>();
        ASSERT_NE(cannon, nullptr);
        param = cannon->param();
        ASSERT_NE(param, nullptr);
        // The tests index angles 1 and 2 and expect a turn at each end of the list, so the asset
        // has to hold exactly three.
        ASSERT_EQ(param->_shootInfos.size(), 3u);
    }
    void TearDown() override {
        // The callbacks capture the fixture and hang on the stage's hub, so they are dropped
        // before the base class takes the stage down.
        _subs.clear();
        RideRoadStageTest::TearDown();
    }
    // Pom jumps 3.5 units before the cannon and drops onto the pirate.
    void Fit() {
        PlacePom(kCannonX - 3.5f);
        TapJump(1);
        // A fatal assertion in a helper ends just the helper; the calling test runs on after a
        // missed fit.
        ASSERT_TRUE(RunUntil([this] { return Riding(); }, 120));
    }
    // The press lasts one frame, so the ride has already answered it when this returns; the
    // release is left for the next frame.
    void Tap() {
        Press(kJumpHalf);
        Frame();
        Release(kJumpHalf);
    }
    bool RunUntilState(CState s, int frames = 240) {
        return RunUntil([&] { return cannon->state() == s; }, frames);
    }
    // Reads the placed asset, not a set given to SetParam later. The index is not checked; SetUp's
    // size of three covers 0 to 2.
    float Angle(int i) const { return param->_shootInfos[static_cast<std::size_t>(i)].angleDeg; }
    engine::Vector3 PirateHead() const {
        return cannon->gameObject().transform().Find("Pirate/PirateHead")->position();
    }

    Cannon* cannon = nullptr;
    const RideFitCannonParam* param = nullptr;
    std::vector<int> happies;
    int hintsIn = 0;
    int hintsOut = 0;

private:
    std::vector<engine::rx::Subscription> _subs;
};

TEST_F(CannonRideTest, DroppingOntoThePirateFitsAndTheBarrelSwingsBackAndForthPausingAtEachAngle) {
    Fit();
    EXPECT_TRUE(cannon->isFitAlready());
    ASSERT_FALSE(happies.empty());
    EXPECT_EQ(happies.back(), param->score());
    EXPECT_EQ(Sounds("SE_RFT_CMN_Fit"), 1);
    EXPECT_FALSE(PomShown());
    EXPECT_FALSE(player->GetComponent<engine::Rigidbody2D>()->simulated());
    EXPECT_EQ(hintsIn, 1) << "the camera eases into the cannon's hint";
    EXPECT_EQ(cannon->state(), CState::AimStandby);

    // No tap is taken in the first swing.
    const engine::Vector3 held = player->camFollowPosition();
    Frame(5);
    Tap();
    EXPECT_EQ(cannon->state(), CState::AimStandby);

    // A pause lasts many frames, so an index is recorded just on the frame that enters AimPause.
    // The loop ends at six pauses, or after 900 frames, 15 seconds at 60 a second.
    std::vector<int> pauses;
    CState last = cannon->state();
    for (int i = 0; i < 900 && pauses.size() < 6; ++i) {
        Frame();
        if (cannon->state() == CState::AimPause && last != CState::AimPause) {
            pauses.push_back(cannon->currentShootInfoIdx());
            EXPECT_NEAR(cannon->barrelAngleDeg(), Angle(cannon->currentShootInfoIdx()), 0.01f);
        }
        last = cannon->state();
        const engine::Vector3 cam = player->camFollowPosition();
        // Fatal, so a drifting camera stops the test on its first bad frame instead of failing on
        // each one that follows.
        ASSERT_FLOAT_EQ(cam.x, held.x) << "the camera holds still while aiming";
        ASSERT_FLOAT_EQ(cam.y, held.y);
    }
    // Six pauses take in a turn at both ends: up through 0, 1, 2, back through 1 to 0, then up to
    // 1. An end angle is not paused at twice in a row.
    EXPECT_EQ(pauses, (std::vector<int>{0, 1, 2, 1, 0, 1}));
    EXPECT_TRUE(Riding());
}

TEST_F(CannonRideTest, ATapInAPauseFiresThereAndPomFliesStraightThenFallsRollsAndJumpsOff) {
    Fit();
    // The first pause is at angle 0, so the index is checked as well as the state to wait for the
    // middle one.
    ASSERT_TRUE(
        RunUntil([this] { return cannon->state() == CState::AimPause && cannon->currentShootInfoIdx() == 1; }, 400));
    Tap();
    ASSERT_TRUE(RunUntilState(CState::Shoot, 5));
    EXPECT_FALSE(cannon->overrideCamFollowPosition()) << "from the shot the camera follows Pom";
    EXPECT_EQ(hintsOut, 1);
    ASSERT_TRUE(RunUntilState(CState::Move, 120));
    EXPECT_NEAR(cannon->barrelAngleDeg(), Angle(1), 0.01f);

    // Straight along (sin, cos) of the angle until gravityApplyDistance, then bending down.
    const engine::Vector2 from = cannon->piratePos();
    // Degrees to radians, 57.29578 being 180 / pi. The angle is measured from straight up: 0 gives
    // the direction (0, 1) and 90 gives (1, 0).
    const float a = Angle(1) / 57.29578f;
    const auto& info = param->_shootInfos[1];
    float flown = 0.0f;
    engine::Vector2 p = from;
    // Stops before the frame that would reach the bend. With a speed of 12 a frame covers 0.2, so
    // for a distance of 3 the loop goes on while less than 2.8 has been flown.
    while (flown + info.moveSpeed / 60.0f < info.gravityApplyDistance) {
        Frame();
        ASSERT_EQ(cannon->moveStatus(), Status::Flying);
        const engine::Vector2 d = cannon->piratePos() - p;
        flown += d.magnitude();
        p = cannon->piratePos();
        // A step along (sin, cos) makes both products equal. Comparing products instead of the
        // slope needs no division, and works for a level shot too.
        EXPECT_NEAR(d.x * std::cos(a), d.y * std::sin(a), 1e-3f) << "a straight line at " << flown;
        EXPECT_NEAR(player->position().x, p.x, 1e-4f) << "Pom rides the pirate";
    }
    Frame(20);
    const engine::Vector2 d = cannon->piratePos() - p;
    // Compares rise over run with the slope at launch. At 45 degrees that slope is 1, so the step
    // over these 20 frames has to come out below 0.95. It relies on a shot that leans forward,
    // with x growing.
    EXPECT_LT(d.y / d.x, std::cos(a) / std::sin(a) - 0.05f) << "gravity bends the flight";

    ASSERT_TRUE(RunUntil([this] { return cannon->moveStatus() == Status::Rolling; }, 300));
    EXPECT_FALSE(PomShown());
    const float rollFrom = cannon->piratePos().x;
    ASSERT_TRUE(RunUntil([this] { return cannon->moveStatus() == Status::FinishJump; }, 200));
    // Measured from the first rolling frame to the finishing jump, with the stand-up in between,
    // so standing up must not shift the pirate along x.
    EXPECT_NEAR(cannon->piratePos().x - rollFrom, param->_pirateRollingMoveDistance, 1e-3f);
    EXPECT_TRUE(PomShown()) << "Pom, shown, jumps off the standing pirate";
    // Pom is visible again here but his body stays out of the physics until he lands; the ride
    // still moves him.
    EXPECT_FALSE(player->GetComponent<engine::Rigidbody2D>()->simulated());
    ASSERT_TRUE(RunUntil([this] { return !Riding(); }, 200));
    EXPECT_EQ(player->state(), Player::OwnerState::Normal);
    EXPECT_TRUE(player->GetComponent<engine::Rigidbody2D>()->simulated()) << "collision back on landing";
    EXPECT_NEAR(player->position().y, 0.0f, 0.05f);
    EXPECT_GT(player->position().x, cannon->piratePos().x);
    EXPECT_EQ(cannon->state(), CState::Finish);
}

TEST_F(CannonRideTest, ATapEarlyInASwingSnapsBackAndFiresThereALaterOneIsIgnored) {
    Fit();
    // Later in the swing from angle 0 to 1: ignored.
    ASSERT_TRUE(RunUntil(
        [this] {
            // The swing from 0 to 1 raises the angle, so this waits until the barrel is a full
            // degree beyond the snap range. With a range of 10 and a start at 20, that is above
            // 31.
            return cannon->state() == CState::AimRotate &&
                   cannon->barrelAngleDeg() > Angle(0) + param->_barrelSnapAngleRangeDeg + 1.0f;
        },
        400));
    EXPECT_FALSE(cannon->isEnablePlayerInput());
    Tap();
    EXPECT_EQ(cannon->state(), CState::AimRotate);
    // Early in the next swing (from 1 to 2): it snaps back to angle 1 and fires there.
    ASSERT_TRUE(RunUntil(
        [this] {
            // In a swing the index already names the angle ahead, so 2 means the way from 1 to 2.
            // After the snap back it has to read 1 again.
            return cannon->state() == CState::AimRotate && cannon->currentShootInfoIdx() == 2 &&
                   cannon->barrelAngleDeg() > Angle(1) + 0.5f;
        },
        400));
    ASSERT_TRUE(cannon->isEnablePlayerInput());
    Tap();
    EXPECT_EQ(cannon->state(), CState::AimForceSnap);
    ASSERT_TRUE(RunUntilState(CState::Shoot, 60));
    EXPECT_EQ(cannon->currentShootInfoIdx(), 1);
    EXPECT_NEAR(cannon->barrelAngleDeg(), Angle(1), 0.01f);
}

TEST_F(CannonRideTest, DamageInFlightPutsPomAtThePiratesHeadAndThePirateLandsAlone) {
    Fit();
    ASSERT_TRUE(RunUntilState(CState::AimPause, 200));
    Tap();
    ASSERT_TRUE(RunUntil([this] { return cannon->moveStatus() == Status::Flying; }, 200));
    Frame(10);
    player->OnDamage(DamageEvent(1, DamageEvent::Type::NormalEnemy, nullptr));
    // Read after the damage and before another frame runs, so Pom is compared with the head where
    // he was let off, not where the pirate has flown on to.
    const engine::Vector3 head = PirateHead();
    EXPECT_EQ(cannon->state(), CState::Cancel);
    EXPECT_FALSE(cannon->isRidingPlayer());
    EXPECT_NEAR(player->position().x, head.x, 0.05f);
    EXPECT_NEAR(player->position().y, head.y, 0.05f);
    EXPECT_TRUE(PomShown());
    // Pom is put at the head within the damage call itself; his return to the normal state is
    // checked one frame later.
    Frame();
    EXPECT_EQ(player->state(), Player::OwnerState::Normal);
    EXPECT_TRUE(player->isJumping());

    // The pirate flies, rolls and stands up alone, with no finishing jump.
    std::vector<Status> seen;
    // Each status is noted once, when it changes, and Stop is noted before the wait ends. A
    // finishing jump would show up as an extra entry.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (seen.empty() || seen.back() != cannon->moveStatus()) seen.push_back(cannon->moveStatus());
            return cannon->moveStatus() == Status::Stop;
        },
        600));
    EXPECT_EQ(seen, (std::vector<Status>{Status::Flying, Status::Rolling, Status::Standup, Status::Stop}));
    const engine::Vector2 stop = cannon->piratePos();
    Frame(30);
    EXPECT_FLOAT_EQ(cannon->piratePos().x, stop.x);
    // A cancelled ride stays in Cancel even after the pirate has come to rest; Finish belongs to
    // the ride that ends with Pom's jump.
    EXPECT_EQ(cannon->state(), CState::Cancel);
    EXPECT_EQ(player->state(), Player::OwnerState::Normal);
    EXPECT_TRUE(PomShown());
}

TEST_F(CannonRideTest, OneAngleKeepsTheBarrelOnItAndNoneLetsPomOffAtOnce) {
    RideFitCannonParam one = *param;
    one._shootInfos.resize(1);
    // SetParam keeps the pointer and copies nothing, so the changed set has to outlive the ride
    // that reads it.
    cannon->SetParam(&one);
    Fit();
    int pauses = 0;
    CState last = cannon->state();
    for (int i = 0; i < 400 && pauses < 3; ++i) {
        Frame();
        // Three separate entries show that the barrel leaves the pause and returns to it, although
        // its start and target are the same angle.
        if (cannon->state() == CState::AimPause && last != CState::AimPause) {
            ++pauses;
            EXPECT_EQ(cannon->currentShootInfoIdx(), 0);
            EXPECT_NEAR(cannon->barrelAngleDeg(), Angle(0), 0.01f);
        }
        last = cannon->state();
    }
    EXPECT_EQ(pauses, 3);
    Tap();
    ASSERT_TRUE(RunUntilState(CState::Move, 120));
    player->TryCancelRideFit(RideFitCancelType::Release);
    ASSERT_TRUE(RunUntil([this] { return cannon->moveStatus() == Status::Stop; }, 600));
    // Both the pirate and Pom have to be down before the cannon is reset and Pom is placed for a
    // second try.
    ASSERT_TRUE(RunUntil([this] { return player->isLanding(); }, 200));

    RideFitCannonParam none = *param;
    none._shootInfos.clear();
    std::string reason;
    EXPECT_FALSE(none.Validate(reason)) << "refused at load";
    // The first ride left the cannon fitted; without this reset the wait on isFitAlready below
    // would prove nothing.
    cannon->Relocate();
    // Handed over directly, so the refusal in Validate is bypassed and the ride itself meets the
    // empty list.
    cannon->SetParam(&none);
    PlacePom(kCannonX - 3.5f);
    TapJump(1);
    // Waits for the fit flag and not for Riding as Fit does, since this ride lets Pom off almost
    // as soon as it starts.
    ASSERT_TRUE(RunUntil([this] { return cannon->isFitAlready(); }, 120));
    Frame(2);
    EXPECT_EQ(cannon->state(), CState::Cancel) << "the cannon does not aim";
    EXPECT_EQ(player->state(), Player::OwnerState::Normal);
    EXPECT_TRUE(PomShown());
    EXPECT_TRUE(logs.Contains("no shooting angle"));
}

}  // namespace
