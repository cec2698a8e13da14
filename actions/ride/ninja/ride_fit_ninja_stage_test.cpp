// The ninja run in the player road (tests/player_run): the real player drops onto
// a hero placed from its template, strikes with taps and meets the run's enemies.
#include <cmath>

#include <gtest/gtest.h>

#include "actions/ride/ninja/ride_fit_ninja_hero.h"
#include "enemies/ninja/ride_fit_ninja_enemies.h"
#include "engine/anim/animator.h"
#include "player/pom_default_param_obj.h"
#include "tests/actions/ride_road_stage.h"

namespace {

// Speeds, hit points and leap heights come from these templates, so the tests compare with values
// read from the placed objects where they can.
constexpr const char* kHero = "Game/Prefab/Stage/Ride/RideFitNinjaHero";
constexpr const char* kZako = "Game/Prefab/Enemy/RideFitNinjaZako";
constexpr const char* kBoss = "Game/Prefab/Enemy/RideFitNinjaBoss";

// Adds the steps the tests share; placing objects, stepping frames and holding touches come from
// the base stage.
class RideFitNinjaStageTest : public ride_test::RideRoadStageTest {
protected:
    // Needs a started ride. Places the hero at x, drops Pom on him and waits first for the
    // player's state, then for the hero's run. Returns null after recording a failure, because a
    // fatal assertion cannot be used in a function that returns a value; callers assert on the
    // result.
    RideFitNinjaHero* FitHero(float x = 30.0f) {
        engine::GameObject* o = Place(kHero, {x, 0.0f, 0.0f});
        RideFitNinjaHero* hero = o != nullptr ? o->GetComponent<RideFitNinjaHero>() : nullptr;
        EXPECT_NE(hero, nullptr);
        if (hero == nullptr) return nullptr;
        DropPomOnto(x);
        if (!RunUntil([&] { return player->state() == Player::OwnerState::RideFit; }, 120)) {
            ADD_FAILURE() << "no fit";
            return nullptr;
        }
        if (!RunUntil([&] { return hero->state() == RideFitNinjaHero::State::Move; }, 120)) {
            ADD_FAILURE() << "not running";
            return nullptr;
        }
        return hero;
    }
    std::string Current(RideFitNinjaHero* hero) const { return std::string(hero->animator()->GetCurrentStateName(0)); }
    // A tap; the strike it asks for starts on the next frame.
    void Tap() { Hold(1); }
    // Off is also the state before a strike starts, so call this only once the strike has begun.
    bool StrikeEnded(RideFitNinjaHero* hero) {
        return RunUntil([&] { return hero->attackState() == RideFitNinjaHero::AttackState::Off; }, 120);
    }
};

// Checks the run speed against the rate Move computes from the same two player values.
TEST_F(RideFitNinjaStageTest, TheHeroRunsAtHisSpeedTimesPomsRatio) {
    ASSERT_TRUE(StartRide());
    RideFitNinjaHero* hero = FitHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->isFitAlready());
    Frame(5);
    const float x0 = hero->footPos().x;
    // Sixty frames make one second, so the distance covered equals the speed: a _moveSpeed of 6 at
    // a ratio of 1.25 should give 7.5 units.
    Frame(60);
    const float rate = player->landingMoveSpdX() / player->defaultParam()->moveParam().defaultSpdX;
    EXPECT_NEAR(hero->footPos().x - x0, hero->param()->_moveSpeed * rate, 0.05f);
    // The rider has no movement of his own here; he takes the position Move returns.
    EXPECT_NEAR(player->position().x, hero->footPos().x, 1e-4f);
}

TEST_F(RideFitNinjaStageTest, TapsAlternateTheStrikesAndTheSwordStaysAtItsBase) {
    ASSERT_TRUE(StartRide());
    RideFitNinjaHero* hero = FitHero();
    ASSERT_NE(hero, nullptr);
    // Seven strikes pass the wrap of the strike count several times and give a drifting sword time
    // to show: nudged only to the right, it would end 0.06 from its base, well over the limit
    // below.
    const char* expected[] = {"Attack01", "Attack02", "Attack01", "Attack02", "Attack01", "Attack02", "Attack01"};
    for (const char* name : expected) {
        Tap();
        EXPECT_EQ(Current(hero), name);
        Tap();  // during the strike: nothing
        EXPECT_EQ(Current(hero), name);
        ASSERT_TRUE(StrikeEnded(hero));
        // Input reopens in the same Update that sets the strike to Off.
        EXPECT_TRUE(hero->isEnablePlayerInput());
        const float localX = hero->attackCol()->transform().localPosition().x;
        EXPECT_LE(std::fabs(localX - hero->initialAttackColLocalPos().x),
                  RideFitNinjaHero::ATTACK_COL_MOVE_EPSILON + 1e-5f);
    }
}

TEST_F(RideFitNinjaStageTest, AStartPointLeapsToItsGoalAndTheLandingReEnablesTaps) {
    ASSERT_TRUE(StartRide());
    RideFitNinjaHero* hero = FitHero();
    ASSERT_NE(hero, nullptr);
    // A goal in the air, 6 units on and 1 up: nothing blocks the landing there.
    engine::GameObject* leap =
        Place("Game/Prefab/Stage/Ride/RideFitNinjaAutoJump", {hero->footPos().x + 3.0f, 0.0f, 0.0f});
    ASSERT_NE(leap, nullptr);
    engine::Transform* goalPoint = leap->transform().Find("GoalPoint");
    // Raised after placement, which works because the start point reads the goal only when the
    // hero enters it.
    goalPoint->SetPosition(goalPoint->position() + engine::Vector3{0.0f, 1.0f, 0.0f});
    const engine::Vector3 goal = goalPoint->position();
    const float baseY = hero->footPos().y;
    // A strike asked for before the start point must not keep input open or hold up the leap.
    Tap();
    ASSERT_TRUE(RunUntil([&] { return hero->jumpState() == RideFitNinjaHero::JumpState::On; }, 120));
    EXPECT_FALSE(hero->isEnablePlayerInput());
    float top = baseY;
    Tap();  // during the leap: nothing
    EXPECT_EQ(Current(hero), "Jump");
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition runs once per frame, so it also samples the height; the true apex may
            // fall between two frames, hence the wider tolerance on it below.
            top = std::max(top, hero->footPos().y);
            return hero->jumpState() == RideFitNinjaHero::JumpState::Off;
        },
        240));
    // Checked as soon as the leap is over, since gravity would pull him off a goal in the air
    // afterwards.
    EXPECT_NEAR(hero->footPos().y, goal.y, 1e-4f) << "lands at the goal's height";
    EXPECT_NEAR(hero->footPos().x, goal.x, 1e-3f);
    EXPECT_NEAR(top - baseY, 2.5f, 0.05f) << "the apex is the start point's jumpTop";
    EXPECT_TRUE(hero->isEnablePlayerInput());
    EXPECT_EQ(Current(hero), "Landing");
}

TEST_F(RideFitNinjaStageTest, AFootSoldierThrowsOneStarThatHurtsTheRiderWhoBlinks) {
    ASSERT_TRUE(StartRide());
    RideFitNinjaHero* hero = FitHero();
    ASSERT_NE(hero, nullptr);
    engine::GameObject* z = Place(kZako, {hero->footPos().x + 16.0f, 0.0f, 0.0f});
    RideFitNinjaZako* zako = z->GetComponent<RideFitNinjaZako>();
    ASSERT_NE(zako, nullptr);
    const int life = player->life();
    ASSERT_TRUE(RunUntil([&] { return player->life() < life; }, 240)) << "the star reaches the rider";
    EXPECT_EQ(zako->state(), RideFitNinjaZako::State::Idle) << "one star per placement";
    // Gives the hero a frame to show his reaction after the life has dropped.
    Frame();
    EXPECT_TRUE(hero->blink().isBusy());
    EXPECT_EQ(Current(hero), "Damage");
    EXPECT_EQ(player->state(), Player::OwnerState::RideFit) << "the ride goes on";
    // One strike defeats the soldier.
    ASSERT_TRUE(RunUntil([&] { return std::fabs(zako->transform().position().x - hero->footPos().x) < 1.5f; }, 240));
    // The tap waits until the soldier is within 1.5 units, as the sword is live only for part of
    // the strike.
    Tap();
    ASSERT_TRUE(RunUntil([&] { return zako->ninjaHp() == 0; }, 30));
    EXPECT_EQ(zako->state(), RideFitNinjaZako::State::Dead);
}

TEST_F(RideFitNinjaStageTest, ACutStarFallsAwayHarmlessAndAFullPoolThrowsNone) {
    ASSERT_TRUE(StartRide());
    RideFitNinjaHero* hero = FitHero();
    ASSERT_NE(hero, nullptr);
    engine::GameObject* z = Place(kZako, {hero->footPos().x + 16.0f, 0.0f, 0.0f});
    RideFitNinjaZako* zako = z->GetComponent<RideFitNinjaZako>();
    RideFitNinjaShurikenPool* pool = z->GetComponentInChildren<RideFitNinjaShurikenPool>(true);
    ASSERT_NE(pool, nullptr);
    // Waiting for exactly one star in use makes the search below unambiguous.
    ASSERT_TRUE(RunUntil([&] { return pool->inUse() == 1; }, 240));
    RideFitNinjaShuriken* star = nullptr;
    for (RideFitNinjaShuriken* s : world->FindObjectsOfType<RideFitNinjaShuriken>()) {
        if (s->state() == RideFitNinjaShuriken::State::Move) star = s;
    }
    ASSERT_NE(star, nullptr);
    const int life = player->life();
    // The star closes in while the strike starts up, so the tap comes while it is still a little
    // way off.
    ASSERT_TRUE(RunUntil([&] { return star->transform().position().x - hero->footPos().x < 2.2f; }, 240));
    Tap();
    ASSERT_TRUE(RunUntil([&] { return star->state() == RideFitNinjaShuriken::State::Dead; }, 30));
    // A cut star passes through Dead before None; only then are the rider's life and the pool
    // checked, which leaves time for a late hit to show.
    ASSERT_TRUE(RunUntil([&] { return star->state() == RideFitNinjaShuriken::State::None; }, 120));
    EXPECT_EQ(player->life(), life);
    EXPECT_EQ(pool->inUse(), 0) << "back in the pool";

    // Every copy in use: a throw makes no star.
    for (int i = 0; i < pool->maxCount(); ++i) ASSERT_NE(pool->GetInstance(), nullptr);
    // The pool does not grow: with maxCount copies out, one more request gets null.
    EXPECT_EQ(pool->GetInstance(), nullptr);
    // Calls the throw directly, so a soldier facing an empty pool must cope with getting no star.
    zako->ShootShuriken();
    EXPECT_EQ(pool->inUse(), pool->maxCount());
}

TEST_F(RideFitNinjaStageTest, AStarThatMeetsNothingGoesBackToThePoolOutOfView) {
    ASSERT_TRUE(StartRide());
    // Only supplies the pool and the thrower. No hero is placed, so Pom stays on foot.
    engine::GameObject* z = Place(kZako, {player->position().x + 60.0f, 0.0f, 0.0f});
    RideFitNinjaZako* zako = z->GetComponent<RideFitNinjaZako>();
    RideFitNinjaShurikenPool* pool = z->GetComponentInChildren<RideFitNinjaShurikenPool>(true);
    ASSERT_NE(pool, nullptr);
    // A star far above Pom's path flies left past everything and leaves the view.
    RideFitNinjaShuriken* star = pool->GetInstance();
    ASSERT_NE(star, nullptr);
    const auto* param = engine::Resources::Load<RideFitNinjaShurikenParam>("Game/Param/Ride/RideFitNinjaShurikenParam");
    // Launched 10 units ahead and 30 up, which keeps it clear of Pom and the field.
    star->Shot(zako, param, zako->zakoCol(), {player->position().x + 10.0f, 30.0f});
    EXPECT_EQ(pool->inUse(), 1);
    ASSERT_TRUE(RunUntil([&] { return star->state() == RideFitNinjaShuriken::State::None; }, 600));
    EXPECT_EQ(pool->inUse(), 0);
}

TEST_F(RideFitNinjaStageTest, TheBossTakesItsLifeInStrikesThenTheHeroCelebratesAndPomJumpsOff) {
    ASSERT_TRUE(StartRide());
    RideFitNinjaHero* hero = FitHero();
    ASSERT_NE(hero, nullptr);
    engine::GameObject* b = Place(kBoss, {hero->footPos().x + 5.0f, 0.0f, 0.0f});
    RideFitNinjaBoss* boss = b->GetComponent<RideFitNinjaBoss>();
    ASSERT_NE(boss, nullptr);
    const int life = boss->enemyParam().life();
    // With a single hit point the knock-back checks in the loop would never run.
    ASSERT_GT(life, 1);
    EXPECT_EQ(boss->ninjaHp(), life);
    int strikes = 0;
    // A strike may miss, so up to three per hit point are allowed: a life of 3 permits 9 before
    // the check after the loop fails.
    while (boss->ninjaHp() > 0 && strikes < 3 * life) {
        // Strikes only when the boss is idle and near, as a blow during its knock-back takes
        // nothing.
        ASSERT_TRUE(RunUntil(
            [&] {
                return boss->state() == RideFitNinjaBoss::State::Idle &&
                       boss->transform().position().x - hero->footPos().x < 2.0f;
            },
            240));
        const int hp = boss->ninjaHp();
        Tap();
        ++strikes;
        // No failure if the life stays the same within 20 frames; the loop simply tries again.
        if (RunUntil([&] { return boss->ninjaHp() < hp; }, 20)) {
            EXPECT_EQ(boss->ninjaHp(), hp - 1);
            if (boss->ninjaHp() > 0) {
                EXPECT_EQ(boss->state(), RideFitNinjaBoss::State::Knockback);
                // The sword meeting the boss again during its knock-back takes nothing.
                boss->OnTriggerStay2D(*hero->attackCol()->GetComponent<engine::Collider2D>());
                EXPECT_EQ(boss->ninjaHp(), hp - 1);
            }
        }
        // Skipped after the last blow: the hero has left State::Move, so Update no longer sets the
        // strike to Off and the wait would time out.
        if (boss->ninjaHp() > 0) {
            ASSERT_TRUE(StrikeEnded(hero));
        }
    }
    ASSERT_EQ(boss->ninjaHp(), 0);
    // The blow fell while an attack clip was current, so OnDownBoss chose to wait instead of
    // celebrating at once.
    EXPECT_EQ(hero->state(), RideFitNinjaHero::State::VictoryBossStandby) << "the strike ends first";
    ASSERT_TRUE(RunUntil([&] { return hero->state() == RideFitNinjaHero::State::VictoryBoss; }, 60));
    ASSERT_TRUE(RunUntil([&] { return hero->state() == RideFitNinjaHero::State::VictoryPose; }, 120));
    EXPECT_EQ(Current(hero), "VictoryLoop");
    const int poseFrames = static_cast<int>(hero->param()->_victoryPoseTime * 60.0f);
    // Stops five frames short of the pose's end to show the ride is still held; a pose of 2 s is
    // checked at frame 115 of 120.
    Frame(poseFrames - 5);
    EXPECT_EQ(player->state(), Player::OwnerState::RideFit);
    ASSERT_TRUE(RunUntil([&] { return player->state() == Player::OwnerState::Normal; }, 30));
    // A victory releases Pom without the down flag, which gives the jump off.
    EXPECT_TRUE(player->isJumping());
}

TEST_F(RideFitNinjaStageTest, TheBossTouchEndsTheRideWithAJump) {
    ASSERT_TRUE(StartRide());
    RideFitNinjaHero* hero = FitHero();
    ASSERT_NE(hero, nullptr);
    Place(kBoss, {hero->footPos().x + 5.0f, 0.0f, 0.0f});
    const int life = player->life();
    // No taps are made, so the run itself brings the hero into the boss.
    ASSERT_TRUE(RunUntil([&] { return hero->state() == RideFitNinjaHero::State::Cancel; }, 240));
    EXPECT_LT(player->life(), life);
    // The player leaves the ride on the frame after the hero has turned to Cancel.
    Frame();
    EXPECT_EQ(player->state(), Player::OwnerState::Normal);
    EXPECT_TRUE(player->isJumping());
}

TEST_F(RideFitNinjaStageTest, AFootSoldiersHitThatDownsPomEndsTheRideWithoutAJump) {
    ASSERT_TRUE(StartRide());
    RideFitNinjaHero* hero = FitHero();
    ASSERT_NE(hero, nullptr);
    // Pom is one hit from down when the star arrives.
    player->OnDamage(DamageEvent(player->life() - 1, DamageEvent::Type::Invalid, nullptr));
    ASSERT_EQ(player->life(), 1);
    // Waits out the blink from the first hit, so that the star meets a rider who is no longer
    // blinking.
    ASSERT_TRUE(RunUntil([&] { return !player->blink()->isBusy(); }, 600));
    // The first hit carried null user data, so neither marker cast in OnDamage matched.
    EXPECT_EQ(hero->state(), RideFitNinjaHero::State::Move) << "damage from no ninja enemy: no reaction";
    engine::GameObject* z = Place(kZako, {hero->footPos().x + 16.0f, 0.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return player->life() == 0; }, 300));
    Frame();
    EXPECT_EQ(hero->state(), RideFitNinjaHero::State::Cancel);
    // CancelCore sets this flag only for a down, which tells this ending from a plain hit.
    EXPECT_TRUE(hero->animator()->GetBool("DownPlayer"));
    EXPECT_EQ(z->transform().Find("Root")->gameObject().GetComponent<engine::Animator>()->GetCurrentStateName(0),
              "Win");
}

}  // namespace
