/*
 * Runs the controller against FakeParticleSystem objects in a throwaway World, so no real particle
 * system is needed. The first test hands a fake to the controller and watches its state and
 * counters through PlayEffect and StopEffect. The second builds small object trees, checks the
 * delay that SetDestroyPlayFinished returns, then ticks the world to see which objects are gone.
 */
#include "foundation/effect/effect_play_controller.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/effect/fake_particle_system_test.h"

namespace Nu::Effect {
namespace {

using testing::FakeParticleSystem;

TEST(EffectPlayController, PlaysAndStopsByIndex) {
    engine::World world;
    engine::GameObject* fx = world.CreateGameObject("Fx");
    // The object starts inactive so that the later activeSelf check can only pass if PlayEffect
    // activated it.
    fx->SetActive(false);
    auto* ps = fx->AddComponent<FakeParticleSystem>();
    auto* c = world.CreateGameObject("Ctl")->AddComponent<EffectPlayController>();
    c->SetParticleSystems({engine::Ref<IEffectParticleSystem>(ps)});

    EXPECT_TRUE(c->PlayEffect(0));
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(c->StopEffect(0));
    EXPECT_EQ(ps->stops, 1);

    engine::ScopedLogCapture log;
    // With one system in the list, 1 is just past the end and -1 just before the start.
    EXPECT_FALSE(c->PlayEffect(1));
    EXPECT_FALSE(c->StopEffect(-1));
}

TEST(EffectPlayController, DestroyWhenPlayedOut) {
    engine::World world;
    auto make = [&](const char* name, int systems, int loopingIndex) {
        engine::GameObject* root = world.CreateGameObject(name);
        for (int i = 0; i < systems; ++i) {
            engine::GameObject* child = world.CreateGameObject("ps", &root->transform());
            auto* ps = child->AddComponent<FakeParticleSystem>();
            // A loopingIndex of -1 matches no child, so nothing loops.
            ps->looping = i == loopingIndex;
            ps->delay = 0.5f;
            ps->lifetime = 2.0f;
            // Durations run 1, 2, 3 while delay plus lifetime stays 2.5, so the single system is
            // bound by 2.5 and the set of three by 3.
            ps->durationSec = 1.0f + static_cast<float>(i);
        }
        return root;
    };
    engine::GameObject* looping = make("Looping", 3, 1);
    EXPECT_EQ(EffectPlayController::SetDestroyPlayFinished(looping), 0.0f);
    engine::GameObject* single = make("Single", 1, -1);
    EXPECT_EQ(EffectPlayController::SetDestroyPlayFinished(single), 2.5f);  // delay + lifetime
    engine::GameObject* longest = make("Longest", 3, -1);
    EXPECT_EQ(EffectPlayController::SetDestroyPlayFinished(longest), 3.0f);  // third duration
    engine::GameObject* empty = make("Empty", 0, -1);
    EXPECT_EQ(EffectPlayController::SetDestroyPlayFinished(empty), 0.0f);
    EXPECT_EQ(EffectPlayController::SetDestroyPlayFinished(nullptr), 0.0f);

    engine::Ref<engine::GameObject> singleRef(single);
    engine::Ref<engine::GameObject> loopRef(looping);
    // 20 ticks of 0.125 add up to exactly 2.5 in binary floating point, the delay scheduled for
    // the single object.
    world.Tick(20, 0.125);  // 2.5 s
    EXPECT_FALSE(singleRef);
    EXPECT_TRUE(loopRef);
}

}  // namespace
}  // namespace Nu::Effect
