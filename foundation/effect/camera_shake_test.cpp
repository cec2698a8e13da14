/*
 * Checks the shake classes together in a real World: the replacement rule as a table, then one
 * shaker's life from start to rest, then the controller's reach, then the player's timing for its
 * play types. Shakes start either directly on the shaker or through CameraShakeController, and
 * results are read from the shaker's position, clock and parameters. Ticks are 0.125 s, which
 * binary floating point holds exactly, so sums such as 0.25 can be compared with EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/effect/camera_shake_controller.h"
#include "foundation/effect/camera_shake_player.h"
#include "foundation/effect/camera_shaker.h"
#include "foundation/effect/fake_particle_system_test.h"

namespace Nu::Effect {
namespace {

using engine::AnimationCurve;
using engine::Vector3;

// The curves are constantly 1, so while the shake runs the local position equals the width and can
// be compared exactly.
CameraShakeParam Shake(Vector3 width, float time = 1.0f, bool force = false, bool same = true) {
    CameraShakeParam p;
    p.SetCurves(AnimationCurve::Constant(0, 1, 1.0f), AnimationCurve::Constant(0, 1, 1.0f),
                AnimationCurve::Constant(0, 1, 1.0f));
    p.SetCameraShakeWidth(width);
    p.SetCameraShakeTime(time);
    p.SetForceOverwrite(force);
    p.SetOverwriteSameCameraShake(same);
    return p;
}

// Covers the rule in its order: wider on an axis, then forced, then equal and allowed. In "wider
// on y only", 3 beats 2 on y, which is enough although x and z are narrower and both flags are
// off.
TEST(CameraShaker, ReplacementRule) {
    struct Case {
        const char* name;
        Vector3 running;
        Vector3 next;
        bool force;
        bool same;
        bool replaces;
    } cases[] = {
        {"narrower, both flags off", {2, 2, 2}, {1, 1, 1}, false, false, false},
        {"narrower, same-flag only", {2, 2, 2}, {1, 2, 2}, false, true, false},
        {"narrower, forced", {2, 2, 2}, {1, 1, 1}, true, false, true},
        {"equal, same-flag", {2, 2, 2}, {2, 2, 2}, false, true, true},
        {"equal, both flags off", {2, 2, 2}, {2, 2, 2}, false, false, false},
        {"wider on y only", {2, 2, 2}, {0, 3, 0}, false, false, true},
        {"negative width compared by size", {2, 2, 2}, {0, 0, -3}, false, false, true},
        {"equal by size, opposite sign", {-2, 2, 2}, {2, -2, 2}, false, true, true},
    };
    for (const Case& c : cases) {
        CameraShakeParam running = Shake(c.running, 1.0f, true, false);  // running flags unused
        EXPECT_EQ(CameraShaker::Replaces(Shake(c.next, 1.0f, c.force, c.same), running), c.replaces)
            << c.name;
    }
}

// Puts one shaker under a camera. The shaker's object starts at local (5, 5, 5) before the
// component is added, so a test can see that creation moves it back to zero.
class CameraShakeTest : public ::testing::Test {
protected:
    CameraShakeTest() {
        GameObject* cam = world.CreateGameObject("Cam");
        cam->transform().SetPosition({0, 0, -10});
        GameObject* o = world.CreateGameObject("Shaker", &cam->transform());
        o->transform().SetLocalPosition({5, 5, 5});
        shaker = o->AddComponent<CameraShaker>();
    }
    using GameObject = engine::GameObject;
    engine::World world;
    CameraShaker* shaker = nullptr;
};

// Only unpaused ticks count towards the 0.5 s: one before the pause, then three after it, giving
// 0.125, 0.25, 0.375 and 0.5. The last one reaches the duration and ends the shake.
TEST_F(CameraShakeTest, RunsOnScaledTimeAndEndsAtRest) {
    EXPECT_EQ(shaker->transform().localPosition(), Vector3::zero());  // reset when created
    CameraShakeController::Play(Shake({1, 2, 3}, 0.5f));
    EXPECT_TRUE(shaker->isBusy());
    world.Tick(0.125);
    EXPECT_EQ(shaker->transform().localPosition(), Vector3(1, 2, 3));

    world.clock().SetPaused(true);
    world.Tick(0.125);
    world.Tick(0.125);
    EXPECT_EQ(shaker->elapsedTime(), 0.125f);  // frozen while paused
    world.clock().SetPaused(false);

    // An ignored request leaves the running shake's clock alone.
    shaker->Play(Shake({1, 1, 1}, 5.0f, false, false));
    world.Tick(0.125);
    EXPECT_EQ(shaker->elapsedTime(), 0.25f);
    world.Tick(0.125);
    world.Tick(0.125);
    EXPECT_FALSE(shaker->isBusy());
    EXPECT_EQ(shaker->transform().localPosition(), Vector3::zero());
    // A shake that runs out drops its parameters, unlike one ended by Stop below.
    EXPECT_EQ(shaker->shakeParam(), nullptr);

    // An equal shake allowed to replace restarts from 0; Stop keeps the parameters.
    shaker->Play(Shake({1, 2, 3}, 1.0f));
    world.Tick(0.125);
    shaker->Play(Shake({1, 2, 3}, 1.0f));
    // Play sets the clock to 0 itself, so no tick is needed to see the restart.
    EXPECT_EQ(shaker->elapsedTime(), 0.0f);
    shaker->Stop();
    EXPECT_FALSE(shaker->isBusy());
    EXPECT_EQ(shaker->transform().localPosition(), Vector3::zero());
    EXPECT_NE(shaker->shakeParam(), nullptr);
}

// Making room changes nothing seen: an idle shaker stays idle with no shake set,
// a running one keeps its shake; the reserved shake then plays as any other.
TEST_F(CameraShakeTest, ReservingRoomLeavesTheShakerAsItWas) {
    // The shaker copies the parameters but does not mark them as set, so shakeParam() still gives
    // null.
    CameraShakeController::Reserve(Shake({4, 4, 4}, 0.5f));
    EXPECT_FALSE(shaker->isBusy());
    EXPECT_EQ(shaker->shakeParam(), nullptr);
    EXPECT_EQ(shaker->transform().localPosition(), Vector3::zero());

    CameraShakeController::Play(Shake({1, 2, 3}, 0.5f));
    world.Tick(0.125);
    // Ignored by the shaker, whose own parameters are in use; overwriting them would change the
    // running shake's width to 4.
    CameraShakeController::Reserve(Shake({4, 4, 4}, 0.5f));
    ASSERT_NE(shaker->shakeParam(), nullptr);
    EXPECT_EQ(shaker->shakeParam()->cameraShakeWidth(), Vector3(1, 2, 3));
    world.Tick(0.125);
    EXPECT_EQ(shaker->transform().localPosition(), Vector3(1, 2, 3));
}

TEST_F(CameraShakeTest, ControllerReachesEveryLiveShaker) {
    auto* second = world.CreateGameObject("Second")->AddComponent<CameraShaker>();
    EXPECT_EQ(CameraShakeController::shakerCount(), 2);
    world.Destroy(&second->gameObject());
    // The tick lets the destruction go through before the shakers are counted again.
    world.Tick(0.125);
    EXPECT_EQ(CameraShakeController::shakerCount(), 1);
    CameraShakeController::Play(Shake({1, 1, 1}));
    EXPECT_TRUE(shaker->isBusy());
}

// Adds helpers that build a player with given entries, on top of the world and shaker of the base
// fixture.
class CameraShakePlayerTest : public CameraShakeTest {
protected:
    CameraShakePlayer* MakePlayer(std::vector<CameraShakePlayer::PlayData> datas, bool active = true) {
        GameObject* o = world.CreateGameObject("Player");
        // The object is inactive while the entries are set, because OnEnable arms whatever entries
        // exist at that moment. Activating it last starts them.
        o->SetActive(false);
        auto* p = o->AddComponent<CameraShakePlayer>();
        p->SetPlayDatas(std::move(datas));
        o->SetActive(active);
        return p;
    }
    static CameraShakePlayer::PlayData Entry(PlayType type, float wait, Vector3 width,
                                             testing::FakeParticleSystem* ps = nullptr) {
        CameraShakePlayer::PlayData d;
        d._playType = type;
        d._autoPlayWaitTime = wait;
        // Forced, so it replaces whatever runs, and at 0.1 s shorter than one tick, so the
        // shaker's next update ends it.
        d._param = Shake(width, 0.1f, true);
        d._syncTargetParticleSys = engine::Ref<IEffectParticleSystem>(ps);
        return d;
    }
    int Shakes() {
        // Counts starts through the shaker's elapsed reset: each Play restarts a forced shake.
        return shaker->isBusy() && shaker->elapsedTime() == 0.0f ? 1 : 0;
    }
};

// The timer goes from 0.25 to 0.125 to 0, and reaching 0 is enough to play.
TEST_F(CameraShakePlayerTest, OnEnableWaitsThenPlaysOnce) {
    CameraShakePlayer* p = MakePlayer({Entry(PlayType::AutoPlay_OnEnable, 0.25f, {1, 0, 0})});
    EXPECT_TRUE(p->needUpdate());
    EXPECT_FALSE(shaker->isBusy());
    world.Tick(0.125);
    EXPECT_FALSE(shaker->isBusy());
    world.Tick(0.125);  // timer reaches 0: plays
    EXPECT_TRUE(shaker->isBusy());
    EXPECT_FALSE(p->needUpdate());  // nothing left to do until enabled again
}

TEST_F(CameraShakePlayerTest, ManualAndZeroWaitEntriesPlayWhenEnabled) {
    // The wait of 3 s is ignored for a manual entry: Arm plays it on enable.
    MakePlayer({Entry(PlayType::Manual, 3.0f, {2, 0, 0})});
    EXPECT_EQ(Shakes(), 1);
    EXPECT_EQ(shaker->shakeParam()->cameraShakeWidth().x, 2.0f);

    // Without this the first shake would still be busy, and the next check would pass whether or
    // not the second player did anything.
    shaker->Stop();
    // A wait of -1 is not above 0, so the entry plays at once, like a wait of 0.
    CameraShakePlayer* p = MakePlayer({Entry(PlayType::AutoPlay_OnEnable, -1.0f, {3, 0, 0})});
    EXPECT_EQ(Shakes(), 1);
    {
        engine::ScopedLogCapture log;
        EXPECT_FALSE(p->PlayCamShake(4));
    }
    EXPECT_TRUE(p->PlayCamShake(0));
}

TEST_F(CameraShakePlayerTest, SyncParticleShakesEachTimeTheSystemStarts) {
    auto* ps = world.CreateGameObject("Fx")->AddComponent<testing::FakeParticleSystem>();
    CameraShakePlayer* p = MakePlayer({Entry(PlayType::AutoPlay_SyncParticle, 0.25f, {1, 0, 0}, ps)});
    // These two ticks add up to the whole wait, yet the timer stays at 0.25 because the system is
    // not playing.
    world.Tick(0.125);
    world.Tick(0.125);
    EXPECT_FALSE(shaker->isBusy());  // the wait counts only while the system plays
    ps->Play();
    world.Tick(0.125);
    EXPECT_FALSE(shaker->isBusy());
    world.Tick(0.125);
    EXPECT_EQ(Shakes(), 1);
    EXPECT_TRUE(p->needUpdate());
    shaker->Stop();
    world.Tick(0.125);  // still playing: waits for the stop
    EXPECT_FALSE(shaker->isBusy());
    ps->Stop();
    // The player sees the system stopped and sets the timer back to 0.25, so two more ticks are
    // needed after the next start.
    world.Tick(0.125);  // re-armed
    ps->Play();
    world.Tick(0.125);
    world.Tick(0.125);
    EXPECT_EQ(Shakes(), 1);
}

}  // namespace
}  // namespace Nu::Effect
