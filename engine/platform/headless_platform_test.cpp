/*
 * Exercises HeadlessPlatform without a window: input sources supply the events, and the test
 * chooses when a poll happens. The first test goes through InstallPlatform and World::Tick, so the
 * hook polls before components update, and a probe component records the result. The others call
 * Poll directly with rising frame numbers, which makes delays countable in polls. Timing is the
 * recurring theme: a resolution waits for the next poll, orientation reports and screen turns have
 * separate countdowns, and quit callbacks run before the flag is set. The current platform is
 * process-wide state, so tests that set it depend on the destructor clearing it.
 */
#include "engine/platform/headless_platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/platform/scripted_input_source.h"

namespace engine {
namespace {

using O = ScreenOrientation;

// Records what a component sees of the platform in Update.
class TouchProbe : public Component {
public:
    // One entry per Update. The touches are held by value because the platform rebuilds its
    // snapshot at the next poll, so a reference would show later frames.
    struct Seen {
        std::int64_t frame;
        std::vector<Touch> touches;
        bool back;
    };
    void Update() override {
        IPlatform* p = Platform::Current();
        seen.push_back({world().clock().frameCount(), p->touches(), p->backKeyDown()});
    }
    std::vector<Seen> seen;
};

// Checks the order inside a tick: the poll uses frameCount() + 1 and the clock then advances, so a
// script event for frame 2 is seen by the Update whose frameCount() is 2. That is seen[1], as the
// first recorded frame is 1.
TEST(HeadlessPlatformTest, WorldFramesSeeTheScriptedSnapshot) {
    World world;
    HeadlessPlatform platform;
    auto script = std::make_unique<ScriptedInputSource>();
    ASSERT_TRUE(script->Parse("2 0 100 50 down\n"
                              "3 0 120 40 move\n"
                              "4 back\n"
                              "5 0 120 40 up\n"
                              "6 end\n"));
    platform.SetInputSource(std::move(script));
    // The hook stores raw pointers to the world and the platform, which is why it is removed at
    // the end, before the platform goes out of scope.
    const int hook = InstallPlatform(world, platform);
    EXPECT_EQ(Platform::Current(), &platform);
    auto* probe = world.CreateGameObject("Probe")->AddComponent<TouchProbe>();

    int frames = 0;
    // The cap of 20 keeps the test from hanging if the script never requests a quit.
    while (!platform.quitRequested() && frames < 20) {
        world.Tick();
        ++frames;
    }
    EXPECT_EQ(frames, 6);  // the script's end frame ends the run
    // Quit only sets a flag, so the sixth tick still runs its Update after the poll that ended the
    // script. Hence six records, not five.
    ASSERT_EQ(probe->seen.size(), 6u);
    EXPECT_EQ(probe->seen[0].frame, 1);
    EXPECT_TRUE(probe->seen[0].touches.empty());
    ASSERT_EQ(probe->seen[1].touches.size(), 1u);
    EXPECT_EQ(probe->seen[1].touches[0].phase, TouchPhase::Began);
    // The delta is measured from the previous position: 120 - 100 = 20 and 40 - 50 = -10.
    EXPECT_EQ(probe->seen[2].touches[0], (Touch{0, {120, 40}, {20, -10}, TouchPhase::Moved}));
    // Frame 4 scripts only the back key. The finger is still down without an event of its own, so
    // it stays in the snapshot as Stationary.
    EXPECT_EQ(probe->seen[3].touches[0].phase, TouchPhase::Stationary);
    EXPECT_TRUE(probe->seen[3].back);
    EXPECT_FALSE(probe->seen[4].back);
    EXPECT_EQ(probe->seen[4].touches[0].phase, TouchPhase::Ended);
    // An ended touch is shown for one frame, 5, and is gone from the snapshot in frame 6.
    EXPECT_TRUE(probe->seen[5].touches.empty());
    EXPECT_EQ(platform.lastPolledFrame(), 6);
    world.RemovePhaseHook(hook);
}

TEST(HeadlessPlatformTest, BackKeyAndMultiTouchFlag) {
    HeadlessPlatform platform;
    // The platform takes ownership, but the raw pointer stays usable for queuing events as long as
    // this source remains attached.
    auto* input = new ProgrammaticInputSource();
    platform.SetInputSource(std::unique_ptr<IInputSource>(input));
    EXPECT_TRUE(platform.multiTouchEnabled());

    input->PressBack();
    platform.Poll(1);
    EXPECT_TRUE(platform.backKeyDown());
    EXPECT_EQ(platform.touchCount(), 0);
    // Nothing was queued for this poll, so the back key flag lasts exactly one poll.
    platform.Poll(2);
    EXPECT_FALSE(platform.backKeyDown());

    // With multi-touch off, two presses in the same poll leave just the first finger, 0, in the
    // snapshot.
    platform.SetMultiTouchEnabled(false);
    input->Press(0, {1, 1});
    input->Press(1, {2, 2});
    platform.Poll(3);
    ASSERT_EQ(platform.touchCount(), 1);
    EXPECT_EQ(platform.touches()[0].fingerId, 0);

    PlatformConfig single;
    single.multiTouch = false;
    EXPECT_FALSE(HeadlessPlatform(single).multiTouchEnabled());
}

// Runs each pair of delays through a turn to portrait and back. The cases cover a report before
// the turn, both at once without a poll, and, with {2, 1}, a screen that turns one poll before the
// orientation is reported.
TEST(HeadlessPlatformTest, OrientationSwitchTimingAndReadiness) {
    struct Case {
        int reportFrames;
        int switchFrames;
    };
    for (const Case c : {Case{0, 2}, Case{1, 3}, Case{0, 0}, Case{2, 1}}) {
        SCOPED_TRACE(testing::Message() << "report " << c.reportFrames << " switch " << c.switchFrames);
        PlatformConfig cfg;
        cfg.orientationReportFrames = c.reportFrames;
        cfg.orientationSwitchFrames = c.switchFrames;
        HeadlessPlatform p(cfg);
        EXPECT_TRUE(p.isOrientationReady());
        EXPECT_EQ(p.orientation(), O::LandscapeLeft);

        p.SetOrientation(O::Portrait);
        EXPECT_EQ(p.requestedOrientation(), O::Portrait);
        // Poll 0 stands for the state right after SetOrientation, before any poll, where only
        // delays of 0 have taken effect. For {1, 3} the report shows from poll 1, the swapped size
        // from poll 3, and readiness also from poll 3 because it needs both.
        for (int poll = 0; poll <= 4; ++poll) {
            if (poll > 0) p.Poll(poll);
            const bool reported = poll >= c.reportFrames;
            const bool turned = poll >= c.switchFrames;
            EXPECT_EQ(p.orientation() == O::Portrait, reported) << "poll " << poll;
            EXPECT_EQ(p.screenWidth(), turned ? 1080 : 1920) << "poll " << poll;
            EXPECT_EQ(p.screenHeight(), turned ? 1920 : 1080) << "poll " << poll;
            EXPECT_EQ(p.isOrientationReady(), reported && turned) << "poll " << poll;
        }

        p.SetOrientation(O::LandscapeRight);
        // Five polls are more than the longest delay, 3, so every case has settled before the
        // checks.
        for (int poll = 5; poll < 10; ++poll) p.Poll(poll);
        EXPECT_EQ(p.orientation(), O::LandscapeRight);
        EXPECT_EQ(p.screenWidth(), 1920);
        EXPECT_TRUE(p.isOrientationReady());
    }
}

// Report delay is 0 and switch delay is 1 here, so orientation() changes inside the setter while
// the width and height follow at the next poll.
TEST(HeadlessPlatformTest, AutoRotationFollowsTheAllowedDeviceOrientation) {
    PlatformConfig cfg;
    cfg.orientationSwitchFrames = 1;
    cfg.deviceOrientation = O::Portrait;
    HeadlessPlatform p(cfg);
    p.SetAutoRotate(O::Portrait, false);
    p.SetAutoRotate(O::PortraitUpsideDown, false);
    EXPECT_FALSE(p.autoRotate(O::Portrait));
    p.SetOrientation(O::AutoRotation);
    p.Poll(1);
    // Held upright but portrait is not allowed: the first allowed landscape.
    EXPECT_EQ(p.orientation(), O::LandscapeLeft);
    EXPECT_EQ(p.screenWidth(), 1920);
    EXPECT_TRUE(p.isOrientationReady());

    // Both landscapes have the same shape, so only the reported orientation changes.
    p.SetDeviceOrientation(O::LandscapeRight);
    EXPECT_EQ(p.deviceOrientation(), O::LandscapeRight);
    EXPECT_EQ(p.orientation(), O::LandscapeRight);

    // Allowing portrait changes nothing by itself, since the device is held in an allowed
    // landscape. Turning the device is what selects portrait.
    p.SetAutoRotate(O::Portrait, true);
    p.SetDeviceOrientation(O::Portrait);
    EXPECT_EQ(p.orientation(), O::Portrait);
    EXPECT_FALSE(p.isOrientationReady());  // still wider than high
    p.Poll(2);
    EXPECT_EQ(p.screenHeight(), 1920);
    EXPECT_TRUE(p.isOrientationReady());
}

// The request can be read back at once while the old size stays in force until Poll. A rejected
// size must leave the earlier request and the count untouched.
TEST(HeadlessPlatformTest, ResolutionIsRecordedAndAppliedAtTheNextPoll) {
    PlatformConfig cfg;
    cfg.screenWidth = 2960;
    cfg.screenHeight = 1440;
    HeadlessPlatform p(cfg);
    EXPECT_TRUE(p.SetResolution(2220, 1080, true, 60));
    EXPECT_EQ(p.lastResolutionRequest(), (ResolutionRequest{2220, 1080, true, 60}));
    EXPECT_EQ(p.screenWidth(), 2960);
    p.Poll(1);
    EXPECT_EQ(p.screenWidth(), 2220);
    EXPECT_EQ(p.screenHeight(), 1080);
    // No safe area is configured, so it follows the new screen size.
    EXPECT_EQ(p.safeArea(), (Rect{0, 0, 2220, 1080}));

    ScopedLogCapture log;
    EXPECT_FALSE(p.SetResolution(0, 1080, false, 60));
    EXPECT_TRUE(log.Contains("SetResolution"));
    EXPECT_EQ(p.lastResolutionRequest().width, 2220);
    EXPECT_EQ(p.resolutionRequestCount(), 1);
}

// Checks the defaults, then configured values, then the setters that replace them at run time.
TEST(HeadlessPlatformTest, DeviceFactsComeFromTheConfig) {
    HeadlessPlatform defaults;
    EXPECT_NE(defaults.platformId(), kPlatformIdIos);
    EXPECT_EQ(defaults.graphicsDeviceType(), GraphicsDeviceType::Other);
    EXPECT_EQ(defaults.androidApiLevel(), 0);
    EXPECT_EQ(defaults.dpi(), 0.0f);
    EXPECT_FALSE(defaults.isDevelopmentBuild());
    EXPECT_EQ(defaults.safeArea(), (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(defaults.localTimeSeconds(), 0);

    PlatformConfig cfg;
    cfg.platformId = kPlatformIdIos;
    cfg.dpi = 326.0f;
    cfg.graphicsDeviceType = GraphicsDeviceType::Vulkan;
    cfg.androidApiLevel = 25;
    cfg.developmentBuild = true;
    // Insets 88 pixels on both sides of the default 1920 wide screen: 88 + 1744 + 88 = 1920. A
    // configured area is returned as it stands.
    cfg.safeArea = Rect{88, 0, 1744, 1080};
    cfg.localTimeSeconds = 1700000000;
    HeadlessPlatform p(cfg);
    EXPECT_EQ(p.platformId(), 8);
    EXPECT_EQ(p.dpi(), 326.0f);
    EXPECT_EQ(p.graphicsDeviceType(), GraphicsDeviceType::Vulkan);
    EXPECT_EQ(p.androidApiLevel(), 25);
    EXPECT_TRUE(p.isDevelopmentBuild());
    EXPECT_EQ(p.safeArea(), (Rect{88, 0, 1744, 1080}));
    EXPECT_EQ(p.localTimeSeconds(), 1700000000);
    // An installed clock function takes precedence over the configured time.
    p.SetLocalClock([] { return std::int64_t{42}; });
    EXPECT_EQ(p.localTimeSeconds(), 42);
    p.SetGraphicsDeviceType(GraphicsDeviceType::OpenGLES3);
    p.SetPlatformId(kPlatformIdAndroid);
    EXPECT_EQ(p.graphicsDeviceType(), GraphicsDeviceType::OpenGLES3);
    EXPECT_EQ(p.platformId(), kPlatformIdAndroid);
}

// The callbacks get ids 1, 2 and 3. Number 2 is removed before quitting, and "late" is added while
// Quit runs, so it is past the range that Quit calls. The second Quit returns early, so "late"
// never runs.
TEST(HeadlessPlatformTest, QuitRunsCallbacksOnceAndSetsTheFlag) {
    HeadlessPlatform p;
    std::vector<std::string> calls;
    p.AddQuitCallback([&] { calls.push_back("a"); });
    const int removed = p.AddQuitCallback([&] { calls.push_back("removed"); });
    p.AddQuitCallback([&] {
        calls.push_back("b");
        p.Quit();  // re-entry does nothing
        p.AddQuitCallback([&] { calls.push_back("late"); });
    });
    p.RemoveQuitCallback(removed);
    EXPECT_FALSE(p.quitRequested());
    p.Quit();
    EXPECT_TRUE(p.quitRequested());
    p.Quit();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    // A quit event from the input source quits at that poll.
    HeadlessPlatform q;
    auto input = std::make_unique<ProgrammaticInputSource>();
    // The request waits in the source's queue, so attaching the source afterwards loses nothing.
    input->RequestQuit();
    q.SetInputSource(std::move(input));
    int quits = 0;
    q.AddQuitCallback([&] { ++quits; });
    q.Poll(1);
    EXPECT_TRUE(q.quitRequested());
    EXPECT_EQ(quits, 1);
}

// Leaving the scope must reset the global pointer, or Current() would return a dangling one.
TEST(HeadlessPlatformTest, DestroyedPlatformIsNoLongerCurrent) {
    {
        HeadlessPlatform p;
        Platform::SetCurrent(&p);
        EXPECT_EQ(Platform::Current(), &p);
    }
    EXPECT_EQ(Platform::Current(), nullptr);
}

}  // namespace
}  // namespace engine
