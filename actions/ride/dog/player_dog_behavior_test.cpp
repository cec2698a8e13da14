// The dog ride with the real player on a headless road: the fit from above (and
// none from the side or while rising), the run-up, the run along the ground and
// off its end, the barks and their cool time, and the two ways off: the cancel
// switch's farewell and damage.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/ride/dog/player_dog_anm_controller.h"
#include "actions/ride/dog/player_dog_behavior.h"
#include "actions/ride/dog/pom_dog_param.h"
#include "enemies/field/enemy_cat.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "tests/rides/ride_road_stage.h"

namespace {

using Dog = PlayerDogBehavior;
using DogAnm = PlayerDogAnmController;
// The default dog's place; tests that need other dogs put them well away from it.
constexpr float kDogX = 90.0f;

// Starts a run with enemies armed and one dog on the road, and records the scores raised through
// onGetHappy. The helpers build on one another: JumpAt starts the jump, Fit waits until Pom rides,
// and RideOn also waits out the run-up.
class DogRideTest : public rides_test::RideRoadStageTest {
protected:
    void SetUp() override {
        RideRoadStageTest::SetUp();
        ArmEnemies();
        ASSERT_TRUE(StartRun(false));
        _subs.push_back(manager->gameEvent()->onGetHappy().Subscribe([this](int n) { happies.push_back(n); }));
        dog = PlaceDog(kDogX);
        ASSERT_NE(dog, nullptr);
        param = dog->param();
        ASSERT_NE(param, nullptr);
    }
    void TearDown() override {
        // The handlers capture this fixture, so they are dropped before the base class takes the
        // stage down.
        _subs.clear();
        RideRoadStageTest::TearDown();
    }
    Dog* PlaceDog(float x) {
        engine::GameObject* o = Place("Game/Prefab/Stage/Ride/PlayerDog", {x, 0.0f, 0.0f});
        return o != nullptr ? o->GetComponent<Dog>() : nullptr;
    }
    // Pom jumps from `lead` units before the dog: from 4.5 it falls onto its back.
    void JumpAt(const Dog& d, float lead) {
        PlacePom(d.transform().position().x - lead);
        TapJump(1);
    }
    // A failed ASSERT in a helper returns from the helper alone; the test goes on, so its later
    // checks may fail as well.
    void Fit(const Dog& d) {
        JumpAt(d, 4.5f);
        ASSERT_TRUE(RunUntil([this] { return Riding(); }, 120));
    }
    void RideOn(Dog& d) {
        Fit(d);
        ASSERT_TRUE(RunUntil([&] { return d.state() == Dog::State::Fit; }, 120));
    }
    // The state the animator is really in, as opposed to dogAnm()->state(), which is the
    // controller's last request. The prefab must have a child named Model with an animator.
    std::string AnmState(const Dog& d) const {
        engine::Animator* a = d.gameObject().transform().Find("Model")->gameObject().GetComponent<engine::Animator>();
        return std::string(a->GetCurrentStateName(0));
    }
    bool AttackAreaOn(const Dog& d) const {
        const auto* area =
            d.gameObject().transform().Find("AttackArea")->gameObject().GetComponent<engine::BoxCollider2D>();
        return area->enabled();
    }
    // Holds the key for one frame, so that frame's input sees the press, and then lets go without
    // running another.
    void Tap() {
        Press(kJumpHalf);
        Frame();
        Release(kJumpHalf);
    }

    Dog* dog = nullptr;
    const PomDogParam* param = nullptr;
    std::vector<int> happies;

private:
    std::vector<engine::rx::Subscription> _subs;
};

TEST_F(DogRideTest, FallingOntoTheDogFitsItStandsThroughItsRunUpThenRunsRightAlongTheGround) {
    Fit(*dog);
    EXPECT_EQ(dog->state(), Dog::State::FitPerformance);
    EXPECT_TRUE(dog->isFitAlready());
    ASSERT_FALSE(happies.empty());
    // The fit pays the tuning's score as a happy event.
    EXPECT_EQ(happies.back(), param->score());
    EXPECT_EQ(Sounds("SE_RFT_CMN_Fit"), 1);
    EXPECT_FALSE(PomShown());
    EXPECT_FALSE(player->GetComponent<engine::Rigidbody2D>()->simulated());

    // The run-up: the dog stands and Pom with it.
    const float x0 = dog->transform().position().x;
    // Five frames are meant to fall within the run-up, which the state check after them confirms.
    Frame(5);
    EXPECT_EQ(dog->state(), Dog::State::FitPerformance);
    EXPECT_FLOAT_EQ(dog->transform().position().x, x0);
    EXPECT_NEAR(player->position().x, x0, 1e-4f);
    ASSERT_TRUE(RunUntil([this] { return dog->state() == Dog::State::Fit; }, 120));
    EXPECT_EQ(AnmState(*dog), "Run");

    // Then it runs right at its own speed, on the ground, Pom riding.
    Frame(2);
    const float x1 = dog->transform().position().x;
    Frame(60);
    // Sixty frames make one second, so the distance equals the speed: a tuning of 8 units per
    // second would have to give between 7.9 and 8.1.
    EXPECT_NEAR(dog->transform().position().x - x1, param->speed(), 0.1f);
    EXPECT_NEAR(dog->transform().position().y, 0.0f, 0.01f);
    EXPECT_NEAR(player->position().x, dog->transform().position().x, 1e-4f);
    EXPECT_TRUE(Riding());
    EXPECT_FALSE(PomShown());
}

// Covers both refusals for each way of touching: the touch itself does not fit, and a proper fall
// onto the same dog afterwards does not either. Relocate then makes that dog fit again.
TEST_F(DogRideTest, TouchingTheWaitingDogFromTheSideOrWhileRisingDoesNotFitAndLeavesItUnfittable) {
    struct Case {
        const char* what;
        float lead;  // jump this far before the dog; 0: no jump
    };
    const Case cases[] = {{"from the side", 0.0f}, {"while rising", 1.6f}};
    float x = kDogX;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dogs of the two cases stand at 130 and 170, beyond the default one at 90, which is
        // checked at the end as untouched.
        x += 40.0f;
        Dog* d = PlaceDog(x);
        ASSERT_NE(d, nullptr);
        if (c.lead > 0.0f) {
            JumpAt(*d, c.lead);
        } else {
            // Placed 3 units short, Pom runs into the dog on the ground, with no downward speed.
            PlacePom(x - 3.0f);
        }
        Frame(60);
        EXPECT_FALSE(Riding());
        EXPECT_EQ(d->state(), Dog::State::Before);
        EXPECT_FALSE(d->isFitAlready());
        // Falling onto it now fits no more.
        ASSERT_TRUE(RunUntil([this] { return player->isLanding(); }, 120));
        JumpAt(*d, 4.5f);
        Frame(60);
        EXPECT_FALSE(Riding()) << "the first touch only";
        d->Relocate();
        Fit(*d);
        EXPECT_TRUE(Riding()) << "placed again, it fits";
        // Frees Pom for the next case. Two frames pass before landing is polled, so the exit jump
        // has begun and the wait is for its end.
        player->TryCancelRideFit(RideFitCancelType::Release);
        Frame(2);
        ASSERT_TRUE(RunUntil([this] { return player->isLanding(); }, 120));
    }
    EXPECT_EQ(dog->state(), Dog::State::Before) << "the untouched dog still waits";
}

// The two sounds tell the barks apart: Noar2 comes from the tap and Noar1 from the bark
// animation's event.
TEST_F(DogRideTest, TheFirstTapBarksAtOnceLaterOnesOnlyAfterTheCoolTime) {
    RideOn(*dog);
    Tap();
    EXPECT_EQ(Sounds("SE_RFT_Dog_Noar2"), 1) << "the first tap barks at once";
    EXPECT_EQ(dog->dogAnm()->state(), DogAnm::State::Bark);
    Frame();
    EXPECT_TRUE(AttackAreaOn(*dog)) << "the attack animation switches the area on";
    ASSERT_TRUE(RunUntil([this] { return Sounds("SE_RFT_Dog_Noar1") == 1; }, 30)) << "the bark animation's event";

    // A tap in the cool time neither barks nor restarts it.
    const double bark = world->clock().time();
    ASSERT_TRUE(RunUntil([&] { return world->clock().time() - bark >= param->attackCoolTime() * 0.5; }, 120));
    Tap();
    EXPECT_EQ(Sounds("SE_RFT_Dog_Noar2"), 1);

    // The run comes back once the attack animation has ended, the area off.
    ASSERT_TRUE(RunUntil([this] { return dog->dogAnm()->state() == DogAnm::State::Run; }, 120));
    // The 0.2 is the least time the behavior shows the bark before it returns to the run.
    EXPECT_GT(world->clock().time() - bark, 0.2);
    EXPECT_FALSE(AttackAreaOn(*dog));
    EXPECT_EQ(AnmState(*dog), "Run");

    // With a cool time of 1 s, the ignored tap falls at 0.5 s and this one at 1.02 s. Had the
    // ignored tap restarted the count, only 0.52 s would have passed and no bark would sound. The
    // 0.02 leaves room for a frame.
    ASSERT_TRUE(RunUntil([&] { return world->clock().time() - bark >= param->attackCoolTime() + 0.02; }, 120));
    Tap();
    EXPECT_EQ(Sounds("SE_RFT_Dog_Noar2"), 2) << "the cool time counts from the bark, not from the ignored tap";
}

TEST_F(DogRideTest, TheCancelSwitchSaysGoodbyeAndPomJumpsOffAtTheAttachPoint) {
    // Twelve units ahead leaves the dog room to finish its run-up and get going before its body
    // reaches the switch.
    engine::GameObject* sw =
        Place("Game/Prefab/Stage/EventSwitch/EventSwitchCancelRideFit", {kDogX + 12.0f, 1.0f, 0.0f});
    ASSERT_NE(sw, nullptr);
    RideOn(*dog);
    ASSERT_TRUE(RunUntil([this] { return !dog->isContinue(); }, 240)) << "the ridden dog's body meets the switch";
    const engine::Vector3 attach = dog->gameObject().transform().Find("PomAttachPos")->position();
    EXPECT_EQ(Sounds("SE_RFT_Dog_Bye"), 1);
    EXPECT_EQ(dog->dogAnm()->state(), DogAnm::State::Release);
    // The controller's state changes within the cancel itself; the animator's own state and the
    // player's are read a frame later.
    Frame();
    EXPECT_EQ(AnmState(*dog), "AfterIdle");
    EXPECT_EQ(player->state(), Player::OwnerState::Normal);
    EXPECT_TRUE(PomShown());
    EXPECT_TRUE(player->isJumping());
    EXPECT_NEAR(player->position().x, attach.x, 0.3f);
    EXPECT_GT(player->position().y, attach.y - 0.1f);
    // The dog stays where it stopped.
    const float stop = dog->transform().position().x;
    Frame(30);
    EXPECT_FLOAT_EQ(dog->transform().position().x, stop);
    // Ending the ride clears isContinue() and leaves the state at Fit, so the dog cannot be
    // mounted again.
    EXPECT_EQ(dog->state(), Dog::State::Fit);
    EXPECT_TRUE(dog->isFitAlready());
}

// Meets two cats in one ride: the first is barked at inside the reach of the attack area, the
// second is left to touch the dog.
TEST_F(DogRideTest, ABarkHitsTheEnemyAheadAndAnEnemyMetWithoutABarkEndsTheRide) {
    RideOn(*dog);
    std::vector<DamageEvent> damages;
    auto sub = manager->gameEvent()->onDamage().Subscribe([&](const DamageEvent& e) { damages.push_back(e); });
    const auto placeCat = [&](float ahead) {
        engine::GameObject* o = Place("Game/Prefab/Enemy/EnemyCat", {dog->transform().position().x + ahead, 0, 0});
        return o != nullptr ? o->GetComponent<EnemyCat>() : nullptr;
    };
    // A bark as the cat comes within the attack area in front of the dog.
    EnemyCat* cat = placeCat(4.0f);
    ASSERT_NE(cat, nullptr);
    const int hp = cat->hp();
    // The gap closes from 4 as the dog runs; the tap waits until it is under 2.2.
    ASSERT_TRUE(RunUntil([&] { return cat->transform().position().x - dog->transform().position().x < 2.2f; }, 120));
    Tap();
    ASSERT_TRUE(RunUntil([&] { return cat->dead() || cat->hp() < hp; }, 30)) << "the attack area hits the cat";
    EXPECT_TRUE(damages.empty()) << "the rider is not hurt";
    EXPECT_TRUE(Riding());

    // A cat met without a bark hurts the rider: the ride ends.
    Frame(60);
    EnemyCat* other = placeCat(3.0f);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !damages.empty(); }, 120));
    EXPECT_FALSE(dog->isContinue());
    // The second cat survives, which shows that contact and not an attack ended the ride.
    EXPECT_FALSE(other->dead());
    Frame();
    EXPECT_EQ(player->state(), Player::OwnerState::Normal);
    EXPECT_TRUE(PomShown());
    EXPECT_EQ(Sounds("SE_RFT_Dog_Bye"), 0);
}

// Calls the player's damage entry directly, so no enemy or collision takes part; the ride must end
// within that call.
TEST_F(DogRideTest, DamageEndsTheRideWithAJumpAndNoSound) {
    RideOn(*dog);
    Frame(10);
    player->OnDamage(DamageEvent(1, DamageEvent::Type::NormalEnemy, nullptr));
    EXPECT_FALSE(dog->isContinue());
    EXPECT_EQ(dog->dogAnm()->state(), DogAnm::State::Idle);
    EXPECT_EQ(Sounds("SE_RFT_Dog_Bye"), 0);
    Frame();
    EXPECT_EQ(AnmState(*dog), "Idle");
    EXPECT_EQ(player->state(), Player::OwnerState::Normal);
    EXPECT_TRUE(PomShown());
}

TEST_F(DogRideTest, RunningOffTheEndOfTheGroundTheDogFallsWithoutJumping) {
    Dog* d = PlaceDog(kGroundEndX - 8.0f);
    ASSERT_NE(d, nullptr);
    RideOn(*d);
    // Tracks the highest point from the start of the run until the dog is 1 unit below the road;
    // any hop on the way would raise it above 0.01.
    float top = d->transform().position().y;
    ASSERT_TRUE(RunUntil(
        [&] {
            top = std::max(top, d->transform().position().y);
            return d->transform().position().y < -1.0f;
        },
        240));
    EXPECT_LE(top, 0.01f) << "the dog never jumps";
    EXPECT_GT(d->transform().position().x, kGroundEndX);
}

}  // namespace
