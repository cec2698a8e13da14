/*
 * Feeds scripted touches through a headless platform and ticks the world, so the gesture sees them
 * as it would in a running game. The fixture collects each published flick in events, and the
 * tests compare that list after a release, a slow drag, a cancel and overlapping fingers.
 */
#include "engine/platform/flick_gesture.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/programmatic_input_source.h"

namespace engine {
namespace {

class FlickGestureTest : public ::testing::Test {
protected:
    FlickGestureTest() {
        // The platform owns the source; this plain pointer is kept to script it and is valid while
        // the platform lives.
        input = new ProgrammaticInputSource();
        platform.SetInputSource(std::unique_ptr<IInputSource>(input));
        hook = InstallPlatform(world, platform);
        flick = world.CreateGameObject("Player")->AddComponent<FlickGesture>();
        flick->minDistance = 100.0f;
        flick->flickTime = 0.1f;  // six frames at 60 fps
        sub = flick->onFlicked().Subscribe([this](const FlickGesture::Flicked& e) { events.push_back(e); });
        world.Tick();  // Start
    }
    // Members are destroyed in reverse order, the platform before the world, so the hook is
    // removed while both still exist.
    ~FlickGestureTest() override { world.RemovePhaseHook(hook); }

    World world;
    HeadlessPlatform platform;
    ProgrammaticInputSource* input;
    int hook;
    FlickGesture* flick;
    rx::Subscription sub;
    std::vector<FlickGesture::Flicked> events;
};

TEST_F(FlickGestureTest, AFastSwipeFlicksOnRelease) {
    input->Press(0, {300, 800});
    world.Tick();
    EXPECT_EQ(flick->trackedFinger(), 0);
    input->Move(0, {300, 700});
    world.Tick();
    input->Move(0, {300, 600});
    world.Tick();
    EXPECT_TRUE(events.empty());
    input->Release(0, {300, 540});
    world.Tick();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].state, FlickGesture::State::Ended);
    // The press is only three frames old and still inside the window, so the full way counts: 540
    // - 800 = -260.
    EXPECT_EQ(events[0].screenFlickVector, (Vector2{0, -260}));
    EXPECT_FLOAT_EQ(events[0].normalizedScreenPosition.x, 300.0f / 1920.0f);
    // 540 is half of the screen height of 1080.
    EXPECT_FLOAT_EQ(events[0].normalizedScreenPosition.y, 0.5f);
    EXPECT_EQ(flick->trackedFinger(), -1);
}

TEST_F(FlickGestureTest, SlowDragsCancelsAndOtherFingersDoNotFlick) {
    // 300 px over 30 frames: only about 60 px fall in the last 0.1 s.
    input->Press(0, {100, 100});
    world.Tick();
    for (int i = 1; i <= 30; ++i) {
        input->Move(0, {100.0f + 10.0f * static_cast<float>(i), 100});
        world.Tick();
    }
    input->Release(0, {400, 100});
    world.Tick();
    EXPECT_TRUE(events.empty());

    // A cancelled fast swipe flicks nothing.
    input->Press(1, {0, 500});
    world.Tick();
    input->Move(1, {0, 200});
    // The finger covers 400 px in two frames, enough for a flick, so only the cancel prevents it.
    input->Cancel(1, {0, 100});
    world.Tick();
    EXPECT_TRUE(events.empty());

    // Only the first finger down is followed; a second finger's swipe is not a flick.
    input->Press(2, {10, 10});
    // Both go down in one frame, and finger 2 is expected to be followed because it was pressed
    // first.
    input->Press(3, {500, 900});
    world.Tick();
    // 800 px in one frame would be a flick if this finger were followed.
    input->Release(3, {500, 100});
    world.Tick();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(flick->trackedFinger(), 2);

    // Down, across and up in one frame still flicks.
    input->Release(2, {10, 10});
    input->Press(4, {900, 500});
    input->Release(4, {1200, 500});
    world.Tick();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].screenFlickVector, (Vector2{300, 0}));
}

}  // namespace
}  // namespace engine
