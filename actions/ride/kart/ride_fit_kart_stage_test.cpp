// The kart in the player road (tests/player_run): the real player drops into a
// kart placed from its template and drives it with touches.
#include <cmath>

#include <gtest/gtest.h>

#include "actions/ride/kart/ride_fit_kart.h"
#include "enemies/base/enemy_base.h"
#include "engine/anim/animator.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/actions/ride_road_stage.h"

namespace {

constexpr const char* kKart = "Game/Prefab/Stage/Ride/RideFitKart";
constexpr float kKartX = 40.0f;

// The tests call StartRide first and then get a ridden kart from FitKart, which returns it only
// once it is in the Move state. The ledge test places its own kart, since FitKart puts it at
// height 0.
class RideFitKartStageTest : public ride_test::RideRoadStageTest {
protected:
    // A kart at x on the ground, and Pom dropped into it.
    RideFitKart* FitKart(float x = kKartX) {
        engine::GameObject* o = Place(kKart, {x, 0.0f, 0.0f});
        RideFitKart* kart = o != nullptr ? o->GetComponent<RideFitKart>() : nullptr;
        EXPECT_NE(kart, nullptr) << "no kart component";
        if (kart == nullptr) return nullptr;
        DropPomOnto(x);
        // Two waits with a limit of 120 each: first for the player to enter the ride, then for the
        // kart to drive. Failures are added by hand and null is returned, because the ASSERT
        // macros return void and cannot be used in a function with a result; callers therefore
        // check for null.
        if (!RunUntil([&] { return player->state() == Player::OwnerState::RideFit; }, 120)) {
            ADD_FAILURE() << "no fit";
            return nullptr;
        }
        if (!RunUntil([&] { return kart->state() == RideFitKart::State::Move; }, 120)) {
            ADD_FAILURE() << "not driving";
            return nullptr;
        }
        return kart;
    }
    // A ramp of edge collider marked as a kart slope, from (x0, 0) up to (x1, h).
    void PlaceRamp(float x0, float x1, float h) {
        engine::GameObject& o = *world->CreateGameObject("Ramp");
        o.SetLayer(10);
        o.transform().SetPosition({x0, 0.0f, 0.0f});
        o.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Static);
        // The points are relative to the object at x0. For x0 = 44, x1 = 47 and h = 0.6 they are
        // (0, 0), (3, 0.6) and (3.5, 0.6): the slope and then a flat top 0.5 long.
        o.AddComponent<engine::EdgeCollider2D>()->SetPoints({{0.0f, 0.0f}, {x1 - x0, h}, {x1 - x0 + 0.5f, h}});
        o.AddComponent<RideFitKartSlope>();
        Frame();
    }
};

// Needs no stage, as the tilt step is a static function of two angles. From 25 towards -30 the
// difference of -55 is cut to -10, giving 15; from -5 towards -8 the difference of -3 is within
// the limit, so the target itself is reached.
TEST(RideFitKartRule, TheTiltTurnsAtMostTenDegreesAFrame) {
    struct Case {
        float current, target, expected;
    } cases[] = {{0, 30, 10}, {0, 4, 4}, {25, -30, 15}, {-5, -8, -8}, {12, 12, 12}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(RideFitKart::CalcKartAngleDeg(c.current, c.target), c.expected) << c.current << " " << c.target;
    }
}

TEST_F(RideFitKartStageTest, FallingInFitsAndTheKartSpeedsUpToCruising) {
    ASSERT_TRUE(StartRide());
    RideFitKart* kart = FitKart();
    ASSERT_NE(kart, nullptr);
    const RideFitKartParam& p = *kart->param();
    EXPECT_TRUE(kart->isFitAlready());
    EXPECT_EQ(player->rideFitTarget(), kart);
    EXPECT_TRUE(kart->playerCol()->activeSelf());
    EXPECT_FALSE(kart->rideFitAttackCol()->activeSelf());
    // The kart may already have sped up by the time the wait in FitKart sees it driving, so up to
    // two frames of increase are allowed.
    EXPECT_NEAR(kart->moveSpd(), p._normalMoveSpdInit, p._normalMoveSpdUp * 2.0f);
    const float x0 = kart->footPos().x;
    ASSERT_TRUE(RunUntil([&] { return kart->moveSpd() >= p._normalMoveSpdMax; }, 300));
    // The wait ends at or above the maximum, so this equality shows that the speed stops exactly
    // there instead of overshooting by part of a step. The check ten frames later shows that it
    // also stays there.
    EXPECT_FLOAT_EQ(kart->moveSpd(), p._normalMoveSpdMax);
    Frame(10);
    EXPECT_FLOAT_EQ(kart->moveSpd(), p._normalMoveSpdMax);
    EXPECT_GT(kart->footPos().x, x0 + 1.0f);
    EXPECT_NEAR(player->position().x, kart->footPos().x, 1e-4f) << "Pom rides at the kart's foot";
}

// Runs two dashes in one ride. The second press waits until the first dash is back to Off, so the
// charged values are measured from cruising again.
TEST_F(RideFitKartStageTest, ATapDashesPlainAHoldCharged) {
    ASSERT_TRUE(StartRide());
    RideFitKart* kart = FitKart(30.0f);
    ASSERT_NE(kart, nullptr);
    engine::GameObject* other = Place(kKart, {110.0f, 0.0f, 0.0f});
    RideFitKart* idle = other->GetComponent<RideFitKart>();
    const RideFitKartParam& p = *kart->param();

    // Three frames are enough to enter Charge, but must stay shorter than the asset's charge time,
    // or the release would give the charged dash.
    Press(kJumpHalf);
    Frame(3);
    EXPECT_EQ(kart->dashState(), RideFitKart::DashState::Charge);
    Release(kJumpHalf);
    Frame();
    ASSERT_EQ(kart->dashState(), RideFitKart::DashState::On);
    EXPECT_FALSE(kart->isCharged());
    // The timer may already have lost a frame when it is read; 0.02 is a little more than one
    // frame at 60 per second, about 0.0167.
    EXPECT_NEAR(kart->dashTimeLeft(), p.dashMoveTime(false), 0.02f);
    EXPECT_TRUE(kart->rideFitAttackCol()->activeSelf());
    EXPECT_FALSE(kart->playerCol()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return kart->moveSpd() >= p.dashMoveSpdMax(false); }, 120));
    ASSERT_TRUE(RunUntil([&] { return kart->dashState() == RideFitKart::DashState::SpeedDown; }, 120));
    EXPECT_TRUE(kart->playerCol()->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return kart->dashState() == RideFitKart::DashState::Off; }, 120));
    EXPECT_FLOAT_EQ(kart->moveSpd(), p._normalMoveSpdMax) << "back to cruising";

    // Turns the charge time from seconds into frames at 60 per second, rounded up, with six to
    // spare. A charge time of 0.5 would give 30 + 6 = 36 frames.
    const int hold = static_cast<int>(std::ceil(p._chargeTime * 60.0f)) + 6;
    Press(kJumpHalf);
    Frame(hold);
    EXPECT_TRUE(kart->isCharged());
    EXPECT_FALSE(idle->isCharged()) << "a kart on the same asset keeps its own charge";
    Release(kJumpHalf);
    Frame();
    ASSERT_EQ(kart->dashState(), RideFitKart::DashState::On);
    EXPECT_NEAR(kart->dashTimeLeft(), p.dashMoveTime(true), 0.02f);
    ASSERT_TRUE(RunUntil([&] { return kart->moveSpd() >= p.dashMoveSpdMax(true); }, 120));
    EXPECT_FLOAT_EQ(kart->moveSpd(), p.dashMoveSpdMax(true));
    ASSERT_TRUE(RunUntil([&] { return kart->dashState() == RideFitKart::DashState::Off; }, 300));
    EXPECT_FALSE(kart->isCharged());
}

TEST_F(RideFitKartStageTest, TheDashDefeatsAnEnemyWithoutHurtingTheRider) {
    ASSERT_TRUE(StartRide());
    RideFitKart* kart = FitKart(30.0f);
    ASSERT_NE(kart, nullptr);
    engine::GameObject* cat = Place("Game/Prefab/Enemy/EnemyCat", {kart->footPos().x + 8.0f, 0.0f, 0.0f});
    ASSERT_NE(cat, nullptr);
    EnemyBase* enemy = cat->GetComponent<EnemyBase>();
    // Taken before the dash, so damage to the rider from touching the enemy would show up as a
    // difference once the enemy is dead.
    const int life = player->life();
    Hold(3);
    ASSERT_TRUE(RunUntil([&] { return enemy->dead(); }, 120));
    EXPECT_EQ(player->life(), life) << "the dash hurts the enemy, not the rider";
    EXPECT_EQ(player->state(), Player::OwnerState::RideFit);
}

TEST_F(RideFitKartStageTest, OnlyADashingKartJumpsARampAndTheLandingEndsTheDash) {
    ASSERT_TRUE(StartRide());
    RideFitKart* kart = FitKart(30.0f);
    ASSERT_NE(kart, nullptr);
    const RideFitKartParam& p = *kart->param();
    // Cruising over a ramp: no jump.
    const float x = kart->footPos().x;
    PlaceRamp(x + 4.0f, x + 7.0f, 0.6f);
    bool jumped = false;
    // The flag gathers the jump state over the whole crossing, since a jump that began and ended
    // on the way would be missed by a single check at the end. The ramp ends at x + 7.5, so x + 10
    // lies beyond it.
    ASSERT_TRUE(RunUntil(
        [&] {
            jumped |= kart->jumpState() != RideFitKart::JumpState::Off;
            return kart->footPos().x > x + 10.0f;
        },
        300));
    EXPECT_FALSE(jumped);

    // Dashing onto one: the run-up at the jump angle, the flight, the landing.
    const float x2 = kart->footPos().x;
    // Placed from the kart's present position, as it has moved on since the first ramp and needs
    // room ahead to start the dash.
    PlaceRamp(x2 + 5.0f, x2 + 8.0f, 0.6f);
    Hold(3);
    ASSERT_TRUE(RunUntil([&] { return kart->jumpState() == RideFitKart::JumpState::RunUp; }, 120));
    // atan2 measures from the horizontal and the asset from the vertical, hence the subtraction
    // from 90: a jump angle of 60 means moving at 30 degrees. The factor 57.29578 turns radians
    // into degrees.
    const float angle = std::atan2(kart->moveDir().y, kart->moveDir().x) * 57.29578f;
    EXPECT_NEAR(angle, 90.0f - p.jumpAngleDeg(false), 0.01f);
    ASSERT_TRUE(RunUntil([&] { return kart->jumpState() == RideFitKart::JumpState::On; }, 120));
    const float timeLeft = kart->dashTimeLeft();
    // Starts from the tilt at take-off. The predicate measures before it tests for the end of the
    // jump, so the change on the landing frame is counted too.
    float last = kart->kartAngleDeg();
    float maxStep = 0.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            maxStep = std::max(maxStep, std::fabs(kart->kartAngleDeg() - last));
            last = kart->kartAngleDeg();
            return kart->jumpState() == RideFitKart::JumpState::Off;
        },
        240));
    EXPECT_LE(maxStep, RideFitKart::kMaxTiltStepDeg + 1e-4f);
    EXPECT_GT(timeLeft, 0.0f);
    Frame();
    EXPECT_EQ(kart->dashState(), RideFitKart::DashState::SpeedDown) << "the landing ends the dash at once";
}

TEST_F(RideFitKartStageTest, ADropOffALedgeSwapsTheAttackAndPlayerCollisions) {
    ASSERT_TRUE(StartRide());
    // A ledge 1.5 high from x 25 to 35; the kart stands on it.
    engine::GameObject& ledge = *world->CreateGameObject("Ledge");
    ledge.SetLayer(10);
    ledge.transform().SetPosition({30.0f, 0.75f, 0.0f});
    ledge.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Static);
    // The box is centred on its object, so its top lies at 0.75 + 0.75 = 1.5, the height at which
    // the kart is placed.
    ledge.AddComponent<engine::BoxCollider2D>()->SetSize({10.0f, 1.5f});
    Frame();
    engine::GameObject* o = Place(kKart, {28.0f, 1.5f, 0.0f});
    RideFitKart* kart = o->GetComponent<RideFitKart>();
    player->SetPosition({27.2f, 3.5f});
    ASSERT_TRUE(RunUntil([&] { return kart->state() == RideFitKart::State::Move; }, 240));
    int attackFrames = 0;
    int playerFrames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Counts only frames in which the kart is past the edge at 35 and still clear of the
            // ground, so collisions seen on the ledge or after landing do not enter the totals.
            if (kart->footPos().x > 35.5f && kart->footPos().y > 0.2f) {
                attackFrames += kart->rideFitAttackCol()->activeSelf() ? 1 : 0;
                playerFrames += kart->playerCol()->activeSelf() ? 1 : 0;
            }
            return kart->footPos().y < 0.01f;
        },
        300));
    EXPECT_GT(attackFrames, 0) << "the drop attack is on while the kart drops";
    EXPECT_GT(playerFrames, 0) << "and swaps with the player collision every frame";
    EXPECT_EQ(player->state(), Player::OwnerState::RideFit);
}

TEST_F(RideFitKartStageTest, DamageFlashesAndTheCancelSwitchStops) {
    ASSERT_TRUE(StartRide());
    RideFitKart* kart = FitKart(30.0f);
    ASSERT_NE(kart, nullptr);
    auto* flash = kart->kartObj()->GetComponent<FlashingEffect>();
    ASSERT_NE(flash, nullptr);
    // Damage that leaves Pom alive: the kart flashes and drives on.
    player->OnDamage(DamageEvent(1, DamageEvent::Type::NormalEnemy, nullptr));
    Frame();
    EXPECT_GT(flash->remainToggleQty(), 0);
    EXPECT_EQ(player->state(), Player::OwnerState::RideFit);
    Frame(30);
    EXPECT_EQ(kart->state(), RideFitKart::State::Move);

    // The cancel switch: "Stop", Pom out at the exit point with a jump.
    const engine::Vector3 exit = kart->kartObj()->transform().Find("ExitPos")->position();
    Place("Game/Prefab/Stage/EventSwitch/EventSwitchCancelRideFit", {kart->footPos().x + 2.0f, 1.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return kart->state() == RideFitKart::State::Cancel; }, 120));
    auto* anim = kart->kartObj()->GetComponent<engine::Animator>();
    Frame();
    EXPECT_EQ(anim->GetCurrentStateName(0), "Stop");
    EXPECT_EQ(player->state(), Player::OwnerState::Normal);
    EXPECT_TRUE(player->isJumping());
    EXPECT_NEAR(player->position().x, exit.x, 1.0f);
}

TEST_F(RideFitKartStageTest, ADownEndsTheRideWithoutAJump) {
    ASSERT_TRUE(StartRide());
    RideFitKart* kart = FitKart(30.0f);
    ASSERT_NE(kart, nullptr);
    // Repeats a heavy blow up to 20 times with 200 frames in between, and stops as soon as no life
    // is left. The assertion after the loop catches the case where all the blows were not enough.
    for (int i = 0; i < 20 && player->life() > 0; ++i) {
        player->OnDamage(DamageEvent(99, DamageEvent::Type::NormalEnemy, nullptr));
        Frame(200);
    }
    ASSERT_EQ(player->life(), 0);
    EXPECT_EQ(kart->state(), RideFitKart::State::Cancel);
    // The cancel switch throws the player out with a jump; a down ends in the same Cancel state of
    // the kart but must leave the player without one.
    EXPECT_FALSE(player->isJumping());
}

}  // namespace
