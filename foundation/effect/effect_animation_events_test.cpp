// The effect players fire from the animation events of an Animator in a World.
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/animation_events.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "foundation/effect/camera_shake_player.h"
#include "foundation/effect/camera_shaker.h"
#include "foundation/effect/effect_play_controller.h"
#include "foundation/effect/effect_registration.h"
#include "foundation/effect/particle_system_adapter.h"
#include "foundation/effect/time_scale_anim_player.h"
#include "foundation/effect/time_scale_controller.h"
#include "tests/support/game_assets.h"

namespace Nu::Effect {
namespace {

using engine::AnimationCurve;
using engine::GameObject;

// One state of 1 s whose events are spread so that the order can be observed: the shake at 0.25,
// the effect and the time scale together at 0.5, the stop at 0.75. The int is the entry index
// passed to the player.
constexpr const char* kFxController = R"({"name": "Fx", "layers": [{"states": [
    {"name": "Fx", "length": 1, "events": [
        {"time": 0.25, "function": "PlayCamShake", "int": 0},
        {"time": 0.5, "function": "PlayEffect", "int": 0},
        {"time": 0.5, "function": "PlayTimeScale"},
        {"time": 0.75, "function": "StopEffect", "int": 0}]}]}]})";

// Builds an object carrying the three kinds of player and an Animator that drives them, plus a
// camera shaker to watch. The object is left inactive, so each test chooses when the animation
// starts by activating it.
class EffectAnimationEventsTest : public ::testing::Test {
protected:
    EffectAnimationEventsTest() {
        GameObject* cam = world.CreateGameObject("Cam");
        shaker = world.CreateGameObject("Shaker", &cam->transform())->AddComponent<CameraShaker>();

        fx = world.CreateGameObject("Fx");
        // Kept inactive while components are added, so each has its settings before it is enabled.
        fx->SetActive(false);
        GameObject* spark = world.CreateGameObject("Spark", &fx->transform());
        // Inactive on its own account, so activating the parent does not show it; PlayEffect has
        // to.
        spark->SetActive(false);
        particles = spark->AddComponent<engine::ParticleSystem>();
        particles->main().loop = false;
        // With this off, a playing system proves that PlayEffect called Play and did not merely
        // activate the object.
        particles->main().playOnEnable = false;
        // Longer than the 0.25 s between PlayEffect and StopEffect, so the system is still playing
        // when the stop arrives.
        particles->main().duration = 2.0f;

        CameraShakePlayer::PlayData shake;
        shake._playType = PlayType::AutoPlay_OnEnable;
        shake._autoPlayWaitTime = 100.0f;  // never fires by itself here
        shake._param.SetCurves(AnimationCurve::Constant(0, 1, 1), AnimationCurve::Constant(0, 1, 1),
                               AnimationCurve::Constant(0, 1, 1));
        shake._param.SetCameraShakeWidth({1, 1, 1});
        shake._param.SetCameraShakeTime(10.0f);
        fx->AddComponent<CameraShakePlayer>()->SetPlayDatas({shake});

        fx->AddComponent<EffectPlayController>()->SetParticleSystems(
            {engine::Ref<IEffectParticleSystem>(&ParticleSystemAdapter::Of(*particles))});

        TimeScaleAnimPlayer::Settings slow;
        slow.scale = -1.0f;
        slow.duration = 100.0f;
        // The constant 0.5 is the time scale the order test later expects on the world's clock.
        slow.param = TimeScaleAnimParam(AnimationCurve::Constant(0, 1, 0.5f));
        slow.playType = PlayType::Manual;
        fx->AddComponent<TimeScaleAnimPlayer>()->Setup(slow);

        std::string error;
        auto controller = engine::AnimatorController::Parse(kFxController, error);
        // ASSERT macros return from the function and cannot be used in a constructor, so a parse
        // failure is recorded here and the controller is checked again before use.
        EXPECT_TRUE(controller) << error;
        animator = fx->AddComponent<engine::Animator>();
        if (controller) animator->SetController(*controller);
    }

    // Ticks 1/20 s frames until `done`; false after 3 s.
    bool RunUntil(const std::function<bool()>& done) {
        // Sixty frames of 0.05 s make the 3 s. The condition is tested before each tick, so one
        // that already holds costs no frame, and once more after the loop to see the last tick's
        // result.
        for (int i = 0; i < 60; ++i) {
            if (done()) return true;
            world.Tick(0.05);
        }
        return done();
    }

    // Members are initialised in declaration order, so the world exists before
    // TimeScaleController::Instance() is called below. Keep it first.
    engine::World world;
    TimeScaleController* timeScale = TimeScaleController::Instance();
    CameraShaker* shaker = nullptr;
    GameObject* fx = nullptr;
    engine::ParticleSystem* particles = nullptr;
    engine::Animator* animator = nullptr;
};

// CameraShakePlayer binds PlayCamShake, EffectPlayController binds PlayEffect and StopEffect, and
// the fourth name belongs to the time scale player. The count shows that nothing else is bound.
TEST_F(EffectAnimationEventsTest, PlayersBindTheirHandlersByName) {
    fx->SetActive(true);
    engine::AnimationEvents& events = engine::AnimationEvents::Of(*fx);
    for (const char* name : {"PlayCamShake", "PlayEffect", "StopEffect", "PlayTimeScale"})
        EXPECT_TRUE(events.HasHandler(name)) << name;
    EXPECT_EQ(events.handlerCount(), 4);
}

// Runs the animation up to each event in turn, checking at each stop that the later ones have not
// happened yet.
TEST_F(EffectAnimationEventsTest, EventsFireThePlayersInTimeOrder) {
    fx->SetActive(true);
    // The shake entry waits 100 s, so a busy shaker within this test can only come from the
    // animation event.
    ASSERT_FALSE(shaker->isBusy());
    ASSERT_FALSE(particles->gameObject().activeSelf());

    ASSERT_TRUE(RunUntil([&] { return shaker->isBusy(); })) << "PlayCamShake(0)";
    EXPECT_FALSE(particles->isPlaying()) << "PlayEffect comes later";

    ASSERT_TRUE(RunUntil([&] { return particles->isPlaying(); })) << "PlayEffect(0)";
    EXPECT_TRUE(particles->gameObject().activeSelf()) << "PlayEffect activates the system's object";
    EXPECT_TRUE(timeScale->isBusy()) << "PlayTimeScale fires at the same time";
    // The controller is already busy, but the clock's scale is read one frame later.
    world.Tick(0.05);
    EXPECT_FLOAT_EQ(world.clock().timeScale(), 0.5f);

    ASSERT_TRUE(RunUntil([&] { return !particles->isPlaying(); })) << "StopEffect(0)";
    EXPECT_TRUE(particles->IsAlive()) << "the default stop lets live particles play out";
}

// The object has a single particle system, at index 0, so 3 is out of range.
TEST_F(EffectAnimationEventsTest, AnEventWithABadIndexIsReportedAndChangesNothing) {
    fx->SetActive(true);
    engine::ScopedLogCapture log;
    engine::AnimationEventArg e;
    e.function = "PlayEffect";
    e.intArg = 3;
    // True here means that a handler took the event, not that it succeeded: the bound lambda drops
    // the false that PlayEffect returns.
    EXPECT_TRUE(engine::AnimationEvents::Of(*fx).Dispatch(e));
    EXPECT_TRUE(log.Contains("no particle system at 3"));
    EXPECT_FALSE(particles->isPlaying());
}

// Removes one component and keeps its object, so the Animator goes on sending events to the
// remaining players.
TEST_F(EffectAnimationEventsTest, ADestroyedPlayerNoLongerFires) {
    fx->SetActive(true);
    world.Destroy(fx->GetComponent<CameraShakePlayer>());
    // One frame for the destruction to go through, well before the shake event at 0.25 s.
    world.Tick(0.05);
    // The condition should never hold, so this uses the full 3 s and passes the time of the shake
    // event.
    EXPECT_FALSE(RunUntil([&] { return shaker->isBusy(); }));
    // Either state will do, since StopEffect may have ended the emission by now while particles
    // live on.
    EXPECT_TRUE(particles->isPlaying() || particles->IsAlive()) << "the other players still fire";
}

// Checks that the adapter passes play and stop on to the engine's system, and that the play-out
// time is worked out from the system's settings.
TEST(ParticleSystemAdapter, AnswersFromTheEngineSystem) {
    engine::World world;
    GameObject* o = world.CreateGameObject("Burst");
    o->SetActive(false);
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->main().loop = false;
    ps->main().playOnEnable = false;
    ps->main().startDelay = 0.5f;
    ps->main().startLifetime = 2.0f;
    ps->main().duration = 1.0f;
    o->SetActive(true);
    ParticleSystemAdapter& a = ParticleSystemAdapter::Of(*ps);
    EXPECT_EQ(&ParticleSystemAdapter::Of(*ps), &a) << "one adapter per object";
    EXPECT_FALSE(a.isPlaying());
    a.Play();
    EXPECT_TRUE(ps->isPlaying());
    a.Stop();
    EXPECT_FALSE(ps->isPlaying());

    // The delay of 0.5 plus the lifetime of 2 gives 2.5, which is longer than the duration of 1.
    EXPECT_FLOAT_EQ(EffectPlayController::PlayOutTime(*o), 2.5f);
    ps->main().loop = true;
    EXPECT_LT(EffectPlayController::PlayOutTime(*o), 0.0f) << "a looping system is never destroyed";
}

}  // namespace
}  // namespace Nu::Effect

// The players as a template sets them up: registered by name, fields read,
// parameters loaded from their assets; an animation event shakes the camera.
TEST(EffectTemplateTest, ATemplateLoadsItsParametersAndShakesTheCameraFromAnEvent) {
    using namespace Nu::Effect;
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Main();
    engine::RegisterEngineComponents(registry);
    RegisterEffectComponents(registry);
    for (const char* name : {"Nu.Effect.CameraShaker", "Nu.Effect.CameraShakePlayer", "Nu.Effect.TimeScaleAnimPlayer",
                             "Nu.Effect.TimeScaleController", "Nu.Effect.EffectPlayController"}) {
        EXPECT_TRUE(registry.Contains(name)) << name;
    }
    // The asset root is static state shared with other code, so the old value is kept for the last
    // line to put back.
    const std::string previous = engine::Resources::assetRoot();
    engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
    // Loaded directly as a reference, so the values the player gets through its template can be
    // compared with the asset itself.
    const auto* shake = engine::Resources::Load<CameraShakeParam>("Effect/Param/CameraShakeParam_GoalFit");
    const auto* slow = engine::Resources::Load<TimeScaleAnimParam>("Effect/Param/TimeScaleAnimParam_GoalFit");
    ASSERT_NE(shake, nullptr);
    ASSERT_NE(slow, nullptr);
    EXPECT_GT(shake->cameraShakeTime(), 0.0f);
    EXPECT_GT(shake->cameraShakeWidth().x, 0.0f);
    EXPECT_FALSE(slow->animCurve().keys().empty());

    engine::World world;
    engine::GameObject* cam = world.CreateGameObject("Cam");
    auto* shaker = world.CreateGameObject("Shaker", &cam->transform())->AddComponent<CameraShaker>();
    // The numbers in "_particleSystems" are ids within the template: 7 is the component on the
    // child Spark. The shake entry names no particle system to follow, so it stays waiting
    // although its wait is 0, and only an event can play it.
    const engine::Json doc = engine::Json::parse(R"({
        "name": "Fx", "id": 1,
        "components": [
            {"type": "Nu.Effect.CameraShakePlayer", "id": 2, "fields": {"_playDatas": [
                {"_playType": 1, "_param": "Effect/Param/CameraShakeParam_GoalFit", "_autoPlayWaitTime": 0}]}},
            {"type": "Nu.Effect.TimeScaleAnimPlayer", "id": 3, "fields": {
                "_scale": -1, "_duration": 2, "_timeScaleAnimParam": "Effect/Param/TimeScaleAnimParam_GoalFit",
                "_playType": 2, "_animWait": 0}},
            {"type": "Nu.Effect.EffectPlayController", "id": 4, "fields": {"_particleSystems": [7]}}
        ],
        "children": [{"name": "Spark", "id": 6, "active": false, "components": [
            {"type": "ParticleSystem", "id": 7}]}]
    })");
    engine::ObjectTemplate t = engine::ObjectTemplate::FromJson(doc, "test fx");
    engine::ScopedLogCapture log;
    engine::GameObject* fx = engine::Instantiate(t, nullptr, false);
    ASSERT_NE(fx, nullptr);
    // A missing shake asset would have been logged by the player's OnCreate, so an empty log shows
    // that the path resolved. The message after the check is evaluated only on failure, so front()
    // is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    auto* player = fx->GetComponent<CameraShakePlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->playDatas().size(), 1u);
    EXPECT_EQ(player->playDatas()[0]._playType, PlayType::AutoPlay_SyncParticle);
    // The template gave only a path; equal durations show that OnCreate copied the asset into the
    // entry.
    EXPECT_EQ(player->playDatas()[0].param().cameraShakeTime(), shake->cameraShakeTime());
    EXPECT_FALSE(shaker->isBusy()) << "the system does not play: nothing yet";

    engine::AnimationEventArg e;
    e.function = "PlayCamShake";
    e.intArg = 0;
    // Sent by hand, because this template has no Animator.
    ASSERT_TRUE(engine::AnimationEvents::Of(*fx).Dispatch(e));
    EXPECT_TRUE(shaker->isBusy());
    // Play only sets the state and clock; the position changes on the shaker's next update.
    world.Tick(0.05);
    EXPECT_NE(shaker->transform().localPosition().x, 0.0f) << "the camera's shaker moves";
    // The index is still 0 from the event above. This first use also turns the template's
    // reference into an adapter.
    e.function = "PlayEffect";
    ASSERT_TRUE(engine::AnimationEvents::Of(*fx).Dispatch(e));
    EXPECT_TRUE(fx->transform().GetChild(0)->gameObject().activeSelf()) << "PlayEffect(0) activates the system";
    engine::Resources::SetAssetRoot(previous);
}
