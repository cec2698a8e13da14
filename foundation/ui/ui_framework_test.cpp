/*
 * Checks the screen views, the state machine that switches them and the join that gathers results
 * from several slots. ViewTest puts its views on an animator whose controller is parsed from a
 * short JSON text, then ticks the world until the states end, while the input block counter tells
 * how many entries or exits still hold input back. RecordingView has no animation and just notes
 * its calls, which is enough to check the state machine's order.
 */
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/programmatic_input_source.h"
#include "foundation/input/touch_input.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/ui/additive_ui_scene_default_anm.h"
#include "foundation/ui/basic_additive_ui_scene_state.h"
#include "foundation/ui/next_tap_ui_view.h"
#include "foundation/ui/simple_additive_ui_scene_state_machine.h"
#include "foundation/ui/ui_process_manager.h"

namespace {

using engine::rx::Unit;

// Hidden (loop) -On-> Shown (loop) -Off-> Hidden; "On" lasts `onSeconds`. A stuck
// "On" loops and leads nowhere.
engine::AnimatorController ViewController(float onSeconds, bool onLoops = false) {
    // With `onLoops` the "On" state gets a loop flag and its transition to "Shown" is dropped. The
    // comma belongs to the dropped piece, so the text stays valid JSON both ways. No transition
    // leads into "On" or "Off"; those states have to be played by code.
    std::string json = R"({"name": "View", "layers": [{"states": [
        {"name": "Hidden", "loop": true},
        {"name": "On", "length": )" + std::to_string(onSeconds) + (onLoops ? R"(, "loop": true})" : "}") + R"(,
        {"name": "Shown", "loop": true},
        {"name": "Off", "length": 0.25}],
      "transitions": [)" + std::string(onLoops ? "" : R"({"from": "On", "to": "Shown", "hasExitTime": true},)") + R"(
        {"from": "Off", "to": "Hidden", "hasExitTime": true}]}]})";
    std::string error;
    auto c = engine::AnimatorController::Parse(json, error);
    EXPECT_TRUE(c) << error;
    // EXPECT_TRUE does not stop the function, so a failed parse still needs a controller to
    // return.
    return c ? std::move(*c) : engine::AnimatorController{};
}

class ViewTest : public ::testing::Test {
protected:
    // The platforms are locals of the test bodies and are gone by now, so the global pointer is
    // cleared before the world is destroyed or another test starts.
    void TearDown() override { engine::Platform::SetCurrent(nullptr); }

    template <class View>
    View* MakeView(const std::string& name, float onSeconds, bool onLoops = false) {
        engine::GameObject* o = world.CreateGameObject(name);
        o->AddComponent<engine::Animator>()->SetController(ViewController(onSeconds, onLoops));
        o->AddComponent<AdditiveUISceneDefaultAnm>();
        // The view is added last, when the animator with its controller and the animation
        // component are already on the object.
        return o->AddComponent<View>();
    }
    int blocks() { return InputBlockCanvas::Instance()->counter(); }

    // Declared before the world and so destroyed after it: messages logged while the world goes
    // down are still captured.
    engine::ScopedLogCapture logs;
    engine::World world;
};

TEST(UIProcessManagerTest, PublishesOneListInSlotOrderOnceEverySlotIsFilled) {
    UIProcessManager<int> join(2);
    std::vector<std::vector<int>> got;
    // Slot 1 is filled first, so the expected {10, 20} shows that the order is by slot and not by
    // arrival.
    join.OnComplete(1, 20);
    auto sub = join.onComplete().Subscribe([&](const std::vector<int>& v) { got.push_back(v); });
    EXPECT_TRUE(got.empty());
    join.OnComplete(0, 10);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (std::vector<int>{10, 20}));
    join.OnComplete(0, 11);  // refilling publishes nothing more to this reader
    EXPECT_EQ(got.size(), 1u);

    // Read after both were filled: the stored results at once.
    std::vector<int> late;
    auto sub2 = join.onComplete().Subscribe([&](const std::vector<int>& v) { late = v; });
    // The refill replaced 10 by 11 in slot 0, and a late reader gets the stored values as they are
    // now.
    EXPECT_EQ(late, (std::vector<int>{11, 20}));

    engine::ScopedLogCapture logs;
    join.OnComplete(2, 1);
    EXPECT_TRUE(logs.Contains("slot 2 outside 0..1"));
}

TEST_F(ViewTest, NestedEntriesKeepInputBlockedUntilBothOnStatesEnd) {
    auto* quick = MakeView<BasicAdditiveUISceneState>("Quick", 0.1f);
    auto* slow = MakeView<BasicAdditiveUISceneState>("Slow", 0.4f);
    world.Tick();  // Start hides both views
    EXPECT_FALSE(quick->gameObject().activeSelf());
    int quickDone = 0, slowDone = 0;
    auto a = quick->onEntryComplete().Subscribe([&](Unit) { ++quickDone; });
    auto b = slow->onEntryComplete().Subscribe([&](Unit) { ++slowDone; });

    quick->Entry({});
    slow->Entry({});
    EXPECT_TRUE(quick->gameObject().activeSelf());
    // One block for each view being entered. They are counted, not a single flag, so the quick
    // view's end must leave the slow view's block in place.
    EXPECT_EQ(blocks(), 2);
    while (quickDone == 0 && world.clock().frameCount() < 100) world.Tick();
    EXPECT_EQ(slowDone, 0);
    EXPECT_EQ(blocks(), 1);
    while (slowDone == 0 && world.clock().frameCount() < 100) world.Tick();
    EXPECT_EQ(blocks(), 0);

    // Exit blocks again and the view hides itself once "Off" is left.
    quick->Exit();
    EXPECT_EQ(blocks(), 1);
    // "Off" lasts 0.25 s, about 15 frames at 60 a second; 30 leave room for the view to hide
    // itself.
    for (int i = 0; i < 30; ++i) world.Tick();
    EXPECT_EQ(blocks(), 0);
    EXPECT_FALSE(quick->gameObject().activeSelf());
    EXPECT_TRUE(slow->gameObject().activeSelf());
}

TEST_F(ViewTest, AViewStuckInOnIsLoggedOnlyInDevelopmentBuilds) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "development" : "release");
        engine::PlatformConfig config;
        config.developmentBuild = dev;
        engine::HeadlessPlatform platform(config);
        engine::Platform::SetCurrent(&platform);
        engine::ScopedLogCapture capture;
        // The view of the first pass stays in the world, so the names differ and the message can
        // be tied to this pass's view.
        auto* view = MakeView<BasicAdditiveUISceneState>(dev ? "StuckDev" : "StuckRelease", 0.1f, true);
        world.Tick();
        view->Entry({});
        // The two runs bracket the time limit: nothing is logged after 9 s, and after 11 s the
        // message is there in a development build.
        world.RunFrames(9 * 60);
        EXPECT_FALSE(capture.Contains("has not left 'On'"));
        world.RunFrames(2 * 60);
        EXPECT_EQ(capture.Contains("view '" + view->gameObject().name() + "' has not left 'On'"), dev);
        EXPECT_EQ(view->GetComponent<AdditiveUISceneDefaultAnm>()->openBlocks(), 1);  // the block stays open
        // This pass's platform ends with the loop body, so the pointer to it must go first.
        engine::Platform::SetCurrent(nullptr);
    }
}

TEST_F(ViewTest, NextTapReportsOneTapPerShowing) {
    engine::HeadlessPlatform platform;
    auto input = std::make_unique<engine::ProgrammaticInputSource>();
    // Taken before the source is moved into the platform, which owns it from then on; the test
    // keeps this pointer to drive the fingers.
    engine::ProgrammaticInputSource* fingers = input.get();
    platform.SetInputSource(std::move(input));
    engine::InstallPlatform(world, platform);
    world.CreateGameObject("Root")->AddComponent<TouchInput>();
    auto* view = MakeView<NextTapUIView>("NextTap", 0.5f);
    // Hidden without a tick, unlike the basic views above, which are hidden by Start.
    EXPECT_FALSE(view->gameObject().activeSelf());
    int taps = 0;
    auto sub = view->onTap().Subscribe([&](Unit) { ++taps; });

    auto tap = [&](int finger) {
        // Press and release fall in separate frames, so that the input is seen down before it is
        // seen up.
        fingers->Press(finger, {100.0f, 100.0f});
        world.Tick();
        fingers->Release(finger, {100.0f, 100.0f});
        world.Tick();
    };
    tap(0);  // hidden: not counted
    view->Entry({});
    // "On" lasts 0.5 s and the tap comes right after Entry, so a tap counts without waiting for
    // the animation. The next one belongs to the same showing and is ignored.
    tap(1);  // during the entry animation
    EXPECT_EQ(taps, 1);
    tap(2);
    EXPECT_EQ(taps, 1);
    view->Exit();
    world.RunFrames(60);
    EXPECT_FALSE(view->gameObject().activeSelf());
    // A new entry makes the view ready for one more tap.
    view->Entry({});
    tap(3);
    EXPECT_EQ(taps, 2);
}

// A view that records its calls.
class RecordingView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    void Entry(const std::any& info) override {
        // The cast throws unless the info holds exactly a std::string, so callers pass
        // std::string("first") and not a bare literal.
        calls.push_back("entry " + name() + (info.has_value() ? " " + std::any_cast<std::string>(info) : ""));
    }
    void Exit() override { calls.push_back("exit " + name()); }
    void SetCamera(const CameraAsUICamera*) override {}
    engine::rx::Observable<Unit> onEntryComplete() const override { return {}; }
    engine::rx::Observable<Unit> onExitComplete() const override { return {}; }
    // Shared by the instances so that calls on different views end up in one sequence; a test has
    // to clear it first.
    static inline std::vector<std::string> calls;
};

TEST_F(ViewTest, StateMachineExitsTheCurrentViewBeforeEnteringEvenTheSameOne) {
    RecordingView::calls.clear();
    auto* a = world.CreateGameObject("A")->AddComponent<RecordingView>();
    auto* b = world.CreateGameObject("B")->AddComponent<RecordingView>();
    SimpleAdditiveUISceneStateMachine machine;
    machine.Exit();  // nothing current: nothing happens
    machine.Entry(a, std::string("first"));
    // Entering the view that is already current is not skipped: it gives "exit A" and then "entry
    // A", without info this time.
    machine.Entry(a);
    machine.Entry(b);
    EXPECT_TRUE(machine.existState());
    machine.Exit();
    EXPECT_FALSE(machine.existState());
    EXPECT_EQ(RecordingView::calls,
              (std::vector<std::string>{"entry A first", "exit A", "entry A", "exit A", "entry B", "exit B"}));
}

}  // namespace
