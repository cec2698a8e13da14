/*
 * Checks the slow-motion controller alone, then the player that triggers it. The worlds are
 * advanced by hand in steps of 0.125, which binary floats hold exactly, so curve ends and waits
 * fall on known ticks. The controller tests read the clock's scale and frame time, while the
 * player tests look at whether the controller has become busy.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "foundation/effect/fake_particle_system_test.h"
#include "foundation/effect/time_scale_anim_player.h"
#include "foundation/effect/time_scale_controller.h"

namespace Nu::Effect {
namespace {

using engine::AnimationCurve;

// Curve -0.8 throughout: with scale 1 the game runs at 0.2.
TimeScaleAnimParam Slow() { return TimeScaleAnimParam(AnimationCurve::Constant(0, 1, -0.8f)); }

TEST(TimeScaleController, CurveValueToTimeScale) {
    EXPECT_FLOAT_EQ(TimeScaleController::TimeScaleFor(0.0f, -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(TimeScaleController::TimeScaleFor(0.8f, -1.0f), 0.2f);
    EXPECT_EQ(TimeScaleController::TimeScaleFor(-2.0f, 1.0f), 0.0f);  // never negative
    EXPECT_FLOAT_EQ(TimeScaleController::TimeScaleFor(3.0f, 1.0f), 4.0f);  // no upper bound
}

TEST(TimeScaleController, RunsInRealTimeAndEndsAtNormalSpeed) {
    engine::World world;
    TimeScaleController* c = TimeScaleController::Instance();
    ASSERT_NE(c, nullptr);
    c->Play(Slow(), 1.0f, 0.5f);
    world.Tick(0.125);
    EXPECT_FLOAT_EQ(world.clock().timeScale(), 0.2f);
    world.Tick(0.125);
    // The frame time still uses the scale written on the tick before: 0.125 * 0.2 = 0.025.
    EXPECT_FLOAT_EQ(world.clock().deltaTime(), 0.025f);  // the frame after the write
    world.Tick(0.125);
    world.Tick(0.125);  // 0.5 s of real time
    EXPECT_FALSE(c->isBusy());
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
    EXPECT_FALSE(world.clock().slowMotionActive());
}

TEST(TimeScaleController, SlowMotionNeverUnpausesTheGame) {
    engine::World world;
    TimeScaleController* c = TimeScaleController::Instance();
    world.clock().SetPaused(true);
    c->Play(Slow(), 1.0f, 1.0f);
    // These four ticks use up 0.5 s of the 1 s curve although the scaled frame time is 0.
    for (int i = 0; i < 4; ++i) {
        world.Tick(0.125);
        EXPECT_EQ(world.clock().timeScale(), 0.0f) << i;
        EXPECT_EQ(world.clock().deltaTime(), 0.0f) << i;
    }
    EXPECT_TRUE(world.clock().slowMotionActive());
    world.clock().SetPaused(false);
    EXPECT_FLOAT_EQ(world.clock().timeScale(), 0.2f);  // resumes the slow value
    world.Tick(0.125);
    EXPECT_FLOAT_EQ(world.clock().deltaTime(), 0.025f);

    // The curve runs its real second to the end even under a pause.
    world.clock().SetPaused(true);
    // Five ticks have run 0.625 s of the curve, and three more bring it to exactly 1 s.
    for (int i = 0; i < 3; ++i) world.Tick(0.125);
    EXPECT_FALSE(c->isBusy());
    EXPECT_EQ(world.clock().timeScale(), 0.0f);
    world.clock().SetPaused(false);
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
}

TEST(TimeScaleController, DestroyedWhileBusyClearsTheSlowMotion) {
    engine::World world;
    TimeScaleController* c = TimeScaleController::Instance();
    // Five seconds is far longer than the test runs, so the curve cannot end by itself and clear
    // the slow motion.
    c->Play(Slow(), 1.0f, 5.0f);
    world.Tick(0.125);
    EXPECT_TRUE(world.clock().slowMotionActive());
    world.Destroy(&c->gameObject());
    world.Tick(0.125);
    EXPECT_FALSE(world.clock().slowMotionActive());
    EXPECT_EQ(world.clock().timeScale(), 1.0f);
}

class TimeScaleAnimPlayerTest : public ::testing::Test {
protected:
    TimeScaleAnimPlayer* MakePlayer(PlayType type, float wait, testing::FakeParticleSystem* ps = nullptr) {
        engine::GameObject* o = world.CreateGameObject("Player");
        // The object is inactive while the component is added and set up, because OnEnable reads
        // the play type and wait that Setup stores. Activating it afterwards starts the player
        // with the right values.
        o->SetActive(false);
        auto* p = o->AddComponent<TimeScaleAnimPlayer>();
        // A duration of 10 s keeps the controller busy through the few ticks a test makes.
        p->Setup({1.0f, 10.0f, Slow(), type, wait, engine::Ref<IEffectParticleSystem>(ps)});
        o->SetActive(true);
        return p;
    }
    // Instance creates a controller on demand, so IsAlive is asked first to keep this check from
    // making one.
    bool Busy() const { return TimeScaleController::IsAlive() && TimeScaleController::Instance()->isBusy(); }
    engine::World world;
};

TEST_F(TimeScaleAnimPlayerTest, PlayTypes) {
    // No wait: plays during the enable.
    MakePlayer(PlayType::AutoPlay_OnEnable, 0.0f);
    EXPECT_TRUE(Busy());
    // Removing the busy controller lets the next case start from an idle state; the first player
    // has already fired and will not fire again.
    world.Destroy(&TimeScaleController::Instance()->gameObject());
    world.Tick(0.125);

    // A wait of scaled time.
    TimeScaleAnimPlayer* waiting = MakePlayer(PlayType::AutoPlay_OnEnable, 0.25f);
    EXPECT_FALSE(Busy());
    // The wait goes from 0.25 to 0.125 here and reaches 0 on the next tick, which fires.
    world.Tick(0.125);
    EXPECT_FALSE(Busy());
    world.Tick(0.125);
    EXPECT_TRUE(Busy());
    EXPECT_FALSE(waiting->needUpdate());
    world.Destroy(&TimeScaleController::Instance()->gameObject());
    world.Tick(0.125);

    // Manual never fires by itself.
    TimeScaleAnimPlayer* manual = MakePlayer(PlayType::Manual, 0.0f);
    world.Tick(0.125);
    EXPECT_FALSE(Busy());
    manual->PlayTimeScale();
    EXPECT_TRUE(Busy());
}

TEST_F(TimeScaleAnimPlayerTest, SyncParticleReArmsWhenTheSystemStops) {
    auto* ps = world.CreateGameObject("Fx")->AddComponent<testing::FakeParticleSystem>();
    TimeScaleAnimPlayer* p = MakePlayer(PlayType::AutoPlay_SyncParticle, 0.0f, ps);
    // The wait is 0, yet nothing fires because the system is not playing.
    world.Tick(0.125);
    EXPECT_FALSE(Busy());
    ps->Play();
    world.Tick(0.125);
    EXPECT_TRUE(Busy());
    EXPECT_TRUE(p->checkParticleStop());
    ps->Stop();
    world.Tick(0.125);
    EXPECT_FALSE(p->checkParticleStop());
    EXPECT_TRUE(p->needUpdate());
    // Firing left the timer at 0 - 0.125 = -0.125, so a value of 0 shows that the wait was set
    // afresh.
    EXPECT_EQ(p->timer(), 0.0f);
}

}  // namespace
}  // namespace Nu::Effect
