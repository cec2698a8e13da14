/*
 * Checks the particle timing model in two ways: by calling Simulate by hand with chosen times, and
 * by running world frames so that the runner does the stepping. MakeSystem builds each system, and
 * the table of TimingCase rows feeds one parameterised test that compares the state flags at given
 * moments. The remaining tests cover restarting and clearing, child systems, and the life of the
 * runner.
 */
#include "engine/fx/particle_system.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/fx/particle_system_runner.h"

namespace engine {
namespace {

// A system configured while its object is inactive, then played by activation.
ParticleSystem* MakeSystem(World& world, const ParticleMainModule& main, Transform* parent = nullptr) {
    GameObject* o = parent ? world.CreateGameObject("Fx", parent) : world.CreateGameObject("Fx");
    o->SetActive(false);
    auto* s = o->AddComponent<ParticleSystem>();
    s->main() = main;
    // Activation runs OnEnable, which reads playOnEnable from the module already in place.
    o->SetActive(true);
    return s;
}

// The flags expected at a moment, in seconds since Play.
struct Probe {
    float at;
    bool playing, stopped, emitting, alive;
};

// One row of the table. Probes must be in ascending time, because the test simulates the
// difference between neighbours and Simulate ignores negative steps. The stop is made on the way
// to the first probe later than stopAt, so such a probe has to exist.
struct TimingCase {
    const char* name;
    bool loop;
    float duration, delay, lifetime, rate;
    float stopAt;  // < 0: never
    bool clear;
    std::vector<Probe> probes;
};

class ParticleTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(ParticleTiming, FollowsTheEmittingWindowAndTheLifetimeOfTheLastParticle) {
    const TimingCase& c = GetParam();
    World world;
    ParticleMainModule m;
    m.loop = c.loop;
    m.duration = c.duration;
    m.startDelay = c.delay;
    m.startLifetime = c.lifetime;
    m.emissionRate = c.rate;
    ParticleSystem* s = MakeSystem(world, m);
    ASSERT_TRUE(s->isPlaying());

    float t = 0.0f;
    bool stopped = false;
    for (const Probe& p : c.probes) {
        if (c.stopAt >= 0.0f && !stopped && p.at > c.stopAt) {
            // Splits the step so that the stop falls exactly on stopAt: for a stop at 2.0 and a
            // probe at 2.2 it simulates 2.0, stops, then simulates the last 0.2.
            s->Simulate(c.stopAt - t);
            t = c.stopAt;
            s->Stop(true, c.clear);
            stopped = true;
        }
        s->Simulate(p.at - t);
        t = p.at;
        SCOPED_TRACE(testing::Message() << "at " << p.at);
        EXPECT_EQ(s->isPlaying(), p.playing);
        EXPECT_EQ(s->isStopped(), p.stopped);
        EXPECT_EQ(s->isEmitting(), p.emitting);
        EXPECT_EQ(s->IsAlive(), p.alive);
    }
}

// OneShotWithDelay emits from 0.5 to 1.5 and its last particle dies at 2.0, so it still plays at
// 1.75 and is stopped at 2.1. In StopDuringDelayLeavesNothing the span would run from 1.0 to 0.5,
// which is empty, so the 5 second lifetime doesn't matter. With rate 0 the life ends with the
// window at 1.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleTiming,
    ::testing::Values(
        //                 loop   dur  delay life rate  stop   clear
        TimingCase{"OneShot", false, 1.0f, 0.0f, 0.5f, 10.0f, -1.0f, false,
                   {{0.5f, true, false, true, true}, {1.2f, true, false, false, true},
                    {1.6f, false, true, false, false}}},
        TimingCase{"OneShotWithDelay", false, 1.0f, 0.5f, 0.5f, 10.0f, -1.0f, false,
                   {{0.25f, true, false, false, true}, {1.0f, true, false, true, true},
                    {1.75f, true, false, false, true}, {2.1f, false, true, false, false}}},
        TimingCase{"Loop", true, 1.0f, 0.0f, 0.5f, 10.0f, -1.0f, false, {{10.3f, true, false, true, true}}},
        TimingCase{"LoopStopEmitting", true, 1.0f, 0.0f, 0.5f, 10.0f, 2.0f, false,
                   {{2.2f, false, false, false, true}, {2.6f, false, true, false, false}}},
        TimingCase{"LoopStopAndClear", true, 1.0f, 0.0f, 0.5f, 10.0f, 2.0f, true,
                   {{2.01f, false, true, false, false}}},
        TimingCase{"StopDuringDelayLeavesNothing", false, 1.0f, 1.0f, 5.0f, 10.0f, 0.5f, false,
                   {{0.6f, false, true, false, false}}},
        TimingCase{"NoEmissionLivesForItsWindowOnly", false, 1.0f, 0.0f, 5.0f, 0.0f, -1.0f, false,
                   {{0.5f, true, false, true, true}, {1.1f, false, true, false, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleSystem, StopClearIsDeadAtOnceAndPlayRestartsFromZero) {
    World world;
    ParticleMainModule m;
    m.startLifetime = 3.0f;
    ParticleSystem* s = MakeSystem(world, m);
    // Default rate 10 and lifetime 3 give 10 particles after one second.
    s->Simulate(1.0f);
    EXPECT_GT(s->particleCount(), 0);
    s->Play();  // already playing: not restarted
    EXPECT_FLOAT_EQ(s->time(), 1.0f);

    s->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(s->IsAlive());
    EXPECT_EQ(s->particleCount(), 0);
    s->Play();
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    s->Simulate(1.0f);
    // The span now starts and ends at 1.0, so the count is 0, while looping keeps the phase at
    // Playing.
    s->Clear();  // particles gone, emission goes on
    EXPECT_EQ(s->particleCount(), 0);
    EXPECT_TRUE(s->isEmitting());

    s->SetStartColorAlpha(0.25f);
    EXPECT_FLOAT_EQ(s->main().startColor.a, 0.25f);
    EXPECT_FLOAT_EQ(s->main().startColor.r, 1.0f);
}

// The parent emits for 0.5 s and is dead at 1.0. Both children loop with the default lifetime of 5
// s but don't start by themselves, which shows what the parent's calls do to them.
TEST(ParticleSystem, ChildrenTakePartWhenAskedAndKeepTheParentAlive) {
    World world;
    ParticleMainModule shot;
    shot.loop = false;
    shot.duration = 0.5f;
    shot.startLifetime = 0.5f;
    ParticleSystem* parent = MakeSystem(world, shot);
    ParticleMainModule trail;
    trail.playOnEnable = false;
    ParticleSystem* child = MakeSystem(world, trail, &parent->transform());
    ParticleSystem* hidden = MakeSystem(world, trail, &parent->transform());
    hidden->gameObject().SetActive(false);

    EXPECT_FALSE(child->isPlaying());
    parent->Play(true);  // already playing itself; starts the active child only
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(hidden->isPlaying());
    EXPECT_EQ(ParticleSystem::CollectUnder(parent->gameObject()).size(), 2u);
    EXPECT_EQ(ParticleSystem::CollectUnder(parent->gameObject(), true).size(), 3u);

    // Simulate moves one system only, so parent and child are advanced separately.
    parent->Simulate(2.0f);
    child->Simulate(1.0f);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));  // the looping child still runs

    // The child stops at its own time 1.0 and would live until 6.0, which keeps the parent's
    // IsAlive(true) true although the parent itself has ended.
    parent->Stop(true);  // the child stops emitting; its particles live on
    EXPECT_FALSE(child->isPlaying());
    EXPECT_TRUE(parent->IsAlive(true));
    parent->Stop(true, true);
    EXPECT_FALSE(parent->IsAlive(true));
    EXPECT_TRUE(child->isStopped());
}

TEST(ParticleSystem, AdvancedByTheWorldInScaledOrUnscaledTime) {
    World world;
    ParticleMainModule m;
    ParticleSystem* scaled = MakeSystem(world, m);
    // The first system holds its own copy of the module, so this change reaches only the second.
    m.useUnscaledTime = true;
    ParticleSystem* unscaled = MakeSystem(world, m);
    ASSERT_NE(ParticleSystemRunner::Find(world), nullptr);
    EXPECT_EQ(ParticleSystemRunner::Find(world)->systemCount(), 2);

    // The expected 0.5 s for 30 frames means a step of 1/60 s.
    world.RunFrames(30);
    EXPECT_NEAR(scaled->time(), 0.5f, 1e-4f);
    // A scale of 0 makes the scaled step 0, which Simulate ignores; the unscaled clock goes on to
    // 1.0.
    world.clock().SetTimeScale(0.0f);
    world.RunFrames(30);
    EXPECT_NEAR(scaled->time(), 0.5f, 1e-4f);
    EXPECT_NEAR(unscaled->time(), 1.0f, 1e-4f);

    // Deactivation stops and clears; activation plays again from the start.
    scaled->gameObject().SetActive(false);
    EXPECT_TRUE(scaled->isStopped());
    EXPECT_FALSE(scaled->IsAlive());
    scaled->gameObject().SetActive(true);
    EXPECT_TRUE(scaled->isPlaying());
    EXPECT_FLOAT_EQ(scaled->time(), 0.0f);

    world.Destroy(&scaled->gameObject());
    world.Destroy(&unscaled->gameObject());
    // The runner goes only when both systems have unregistered in their destructors, so the world
    // gets a frame to carry out the removals.
    world.RunFrames(1);
    EXPECT_EQ(ParticleSystemRunner::Find(world), nullptr);
}

}  // namespace
}  // namespace engine
