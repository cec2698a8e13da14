/*
 * Drives one particle system through play, repeated play, stop, repeated stop and replay, using
 * its clock to tell a restart from an ignored call.
 */
#include "foundation/nu/particle_util.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/fx/particle_system.h"

namespace {

using Nu::ParticleUtil;

TEST(ParticleUtil, PlaysAndStopsOnlyWhenThatChangesSomething) {
    engine::World world;
    auto* ps = world.CreateGameObject("Fx")->AddComponent<engine::ParticleSystem>();
    ps->main().playOnEnable = false;
    // A lifetime longer than the 0.5 simulated below keeps emitted particles alive at the stop.
    ps->main().startLifetime = 1.0f;

    ParticleUtil::CheckedPlay(ps);
    ASSERT_TRUE(ps->isPlaying());
    ps->Simulate(0.5f);
    ParticleUtil::CheckedPlay(ps);
    // A restart would have put the clock back to 0.
    EXPECT_FLOAT_EQ(ps->time(), 0.5f) << "a playing system is not restarted";

    ParticleUtil::CheckedToggle(ps, false);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive()) << "the default stop lets particles play out";
    ParticleUtil::CheckedStop(ps);
    ParticleUtil::CheckedToggle(ps, true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0.0f) << "a stopped system starts over";

    ParticleUtil::CheckedToggle(nullptr, true);  // ignored
}

}  // namespace
