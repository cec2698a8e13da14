/*
 * Feeds touch frames written by hand through TouchInput, PlayerInput and the action evaluators,
 * and checks the flags, finger ids, streams and actions that come out. Most tests share one
 * fixture whose helper polls the touches, updates the input and then evaluates it. Fingers, hold
 * times and flags carry over from one frame to the next, so the order of frames within a test is
 * part of the test. Flicks are tested twice: once by handing finished gesture results to the
 * input, and once by swiping through a running world with a platform and a real gesture component.
 */
#include "player/input/player_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/platform_hook.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/ui_test_util.h"
#include "player/input/player_action_evaluator.h"
#include "player/input/player_bili_bili_action_evaluator.h"

namespace {

using engine::Touch;
using engine::TouchPhase;
using Action = PlayerActionEvaluator::ActionType;

// Each Frame call advances the input by this step, so hold times come out as multiples of it: nine
// held frames after a press make 0.9 s.
constexpr float kDt = 0.1f;
// The default screen is 1920 wide: the action half is x <= 960.
constexpr float kLeft = 400.0f;
constexpr float kRight = 1500.0f;
// Exactly on the border, 1920 / 2, where a strict and an inclusive comparison give different
// halves.
constexpr float kMiddle = 960.0f;

// The y stays at 300 for all touches built here; the UI test places its button at that height.
Touch T(int id, TouchPhase phase, float x) { return {id, {x, 300.0f}, {}, phase}; }
Touch Down(int id, float x) { return T(id, TouchPhase::Began, x); }
Touch Hold(int id, float x) { return T(id, TouchPhase::Stationary, x); }
Touch Move(int id, float x) { return T(id, TouchPhase::Moved, x); }
Touch Up(int id, float x) { return T(id, TouchPhase::Ended, x); }

// Targets count in vector order, so the first element decides what a press does.
class FakeTargets : public IKenobashiTargetsInReach {
public:
    int targetableCount() const override { return static_cast<int>(types.size()); }
    // Needs a count above zero, since front() on an empty vector is undefined.
    KenobashiTargetType firstTargetableType() const override { return types.front(); }
    std::vector<KenobashiTargetType> types;
};
class FakeAbnormal : public IAbnormalEffectStatus {
public:
    bool receiveEffect() const override { return on; }
    bool on = false;
};

class PlayerInputTest : public ::testing::Test {
protected:
    // One frame: the poller reads the touches, then the player's input and evaluator.
    Action Frame(std::vector<Touch> touches) {
        // The poll has to come first, because the update works on the touches it read, and the
        // evaluation last, because it reads the flags the update has just set.
        touch->Poll(touches, false);
        input.Update(kDt);
        return evaluator.Evaluate(input);
    }

    // Members are built in this order and destroyed in reverse: touch needs the world, input needs
    // touch, and the evaluator goes away before the two fakes whose addresses it was given.
    engine::World world;
    TouchInput* touch = world.CreateGameObject("Root")->AddComponent<TouchInput>();
    // The last argument is the flick gesture. With none given here, the flick test on this fixture
    // calls OnFlick itself.
    PlayerInput input{touch, nullptr, nullptr};
    FakeTargets targets;
    FakeAbnormal abnormal;
    PlayerActionEvaluator evaluator{&targets, &abnormal};
};

// The trgJump, press and lift flags hold for the one frame of the edge, while cntJump and
// cntAction hold as long as a finger keeps that half. A press on the action half shows in
// isTrgKenobashiAction, its lift in isTrgKedamaShotAction.
struct Expect {
    bool trgJump, press, lift, cntJump, cntAction;
    Action action;
};
struct Step {
    std::vector<Touch> touches;
    Expect expect;
};
struct PhaseCase {
    // Becomes part of the generated test name, so it must be unique and made of letters and
    // digits.
    const char* name;
    std::vector<Step> steps;
};

class PlayerInputPhases : public PlayerInputTest, public ::testing::WithParamInterface<PhaseCase> {};

// The fixture has no target in reach, so a press on the action half sets press but yields
// Action::None, and the shot comes with the lift. In ActionHalfPressThenLiftShoots the three
// frames therefore give None, None and KedamaShot.
TEST_P(PlayerInputPhases, HalvesAndActions) {
    const PhaseCase& c = GetParam();
    // The steps of a case run on the same fixture, so a frame is judged with the fingers left by
    // the frames before it.
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Expect& e = c.steps[i].expect;
        const Action action = Frame(c.steps[i].touches);
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(input.isTrgJump(), e.trgJump);
        EXPECT_EQ(input.isTrgKenobashiAction(), e.press);
        EXPECT_EQ(input.isTrgKedamaShotAction(), e.lift);
        EXPECT_EQ(input.isCntJumpAction(), e.cntJump);
        EXPECT_EQ(input.isCntKedamaShotAction(), e.cntAction);
        EXPECT_EQ(action, e.action);
    }
}

//                    trgJump press  lift   cntJump cntAct action
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerInputPhases,
    ::testing::Values(
        PhaseCase{"JumpHalfPressHoldRelease",
                  {{{Down(1, kRight)}, {true, false, false, true, false, Action::Jump}},
                   {{Hold(1, kRight)}, {false, false, false, true, false, Action::None}},
                   {{Up(1, kRight)}, {false, false, false, false, false, Action::None}}}},
        PhaseCase{"ActionHalfPressThenLiftShoots",
                  {{{Down(1, kLeft)}, {false, true, false, false, true, Action::None}},
                   {{Hold(1, kLeft)}, {false, false, false, false, true, Action::None}},
                   {{Up(1, kLeft)}, {false, false, true, false, false, Action::KedamaShot}}}},
        PhaseCase{"TheMiddleIsTheActionHalf",
                  {{{Down(1, kMiddle)}, {false, true, false, false, true, Action::None}}}},
        PhaseCase{"TapWithinOneFrame",
                  {{{Down(1, kLeft), Up(1, kLeft)}, {false, true, true, false, false, Action::KedamaShot}}}},
        PhaseCase{"TwoFingersInOneFrameOnlyTheNewestCounts",
                  {{{Down(1, kLeft), Down(2, kRight)}, {true, false, false, true, false, Action::Jump}},
                   {{Up(1, kLeft), Hold(2, kRight)}, {false, false, false, true, false, Action::None}}}},
        PhaseCase{"HoldJumpThenPressAction",
                  {{{Down(1, kRight)}, {true, false, false, true, false, Action::Jump}},
                   {{Hold(1, kRight), Down(2, kLeft)}, {false, true, false, true, true, Action::None}},
                   {{Up(1, kRight), Hold(2, kLeft)}, {false, false, false, false, true, Action::None}},
                   {{Up(2, kLeft)}, {false, false, true, false, false, Action::KedamaShot}}}},
        PhaseCase{"JumpPressWinsOverALiftInTheSameFrame",
                  {{{Down(1, kLeft)}, {false, true, false, false, true, Action::None}},
                   {{Up(1, kLeft), Down(2, kRight)}, {true, false, true, true, false, Action::Jump}}}},
        PhaseCase{"AFingerCrossingHalvesKeepsItsHalf",
                  {{{Down(1, kLeft)}, {false, true, false, false, true, Action::None}},
                   {{Move(1, kRight)}, {false, false, false, false, true, Action::None}},
                   {{Up(1, kRight)}, {false, false, true, false, false, Action::KedamaShot}}}},
        PhaseCase{"ANewPressReplacesTheHalfsFinger",
                  {{{Down(1, kLeft)}, {false, true, false, false, true, Action::None}},
                   {{Hold(1, kLeft), Down(2, 300.0f)}, {false, true, false, false, true, Action::None}},
                   {{Up(1, kLeft), Hold(2, 300.0f)}, {false, false, false, false, true, Action::None}},
                   {{Up(2, 300.0f)}, {false, false, true, false, false, Action::KedamaShot}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The halves swap sides but the border value does not: 400 now jumps and 1500 acts, while 960
// belongs to the action half in both layouts.
TEST_F(PlayerInputTest, ReverseLayoutPutsTheJumpOnTheLeft) {
    input.SetReverseLayout(true);
    EXPECT_EQ(Frame({Down(1, kLeft)}), Action::Jump);
    EXPECT_EQ(Frame({Hold(1, kLeft), Down(2, kRight)}), Action::None);
    // The press gives no action without a target, so this flag is what shows that finger 2 reached
    // the action half.
    EXPECT_TRUE(input.isTrgKenobashiAction());
    EXPECT_EQ(Frame({Hold(1, kLeft), Down(3, kMiddle)}), Action::None);  // the middle stays the action half
    // Finger 2 dropped out of the last frame without an Ended touch, and finger 3 holds the half
    // now.
    EXPECT_EQ(input.keActionFingerId(), 3);
}

TEST_F(PlayerInputTest, HoldTimeAndItsFirstFrame) {
    std::vector<bool> begins;
    std::vector<float> times;
    // The two lifts differ. The first follows held frames, so its begin flag is already false; the
    // second comes straight after its press, so the flag is still true there.
    const std::vector<std::vector<Touch>> frames = {
        {Down(1, kLeft)}, {Hold(1, kLeft)}, {Hold(1, kLeft)}, {Up(1, kLeft)}, {}, {Down(2, kLeft)}, {Up(2, kLeft)}};
    for (const auto& f : frames) {
        Frame(f);
        begins.push_back(input.beginKedamaShotActionInput());
        times.push_back(input.kedamaShotActionInputCntTime());
    }
    // The lift frame keeps the begin flag of the frame before and zeroes the time.
    EXPECT_EQ(begins, (std::vector<bool>{true, false, false, false, false, true, true}));
    // Has to stop the test on failure, because the loop below indexes a seven-element array by the
    // size of times.
    ASSERT_EQ(times.size(), 7u);
    // The press frame counts as 0 and a held frame adds one step, giving 0, 0.1 and 0.2 before the
    // lift sets the time back to 0.
    const float expected[] = {0.0f, kDt, 2 * kDt, 0.0f, 0.0f, 0.0f, 0.0f};
    for (size_t i = 0; i < times.size(); ++i) EXPECT_FLOAT_EQ(times[i], expected[i]) << i;
}

TEST_F(PlayerInputTest, HeldStreamsPublishChangesAndPauseClears) {
    // Declared before the subscriptions, whose callbacks write to them by reference, so that they
    // are destroyed after them.
    std::vector<bool> jump, action;
    auto s1 = input.onJumpActionInputStatusChanged().Subscribe([&](bool v) { jump.push_back(v); });
    auto s2 = input.onKedamaShotActionInputStatusChanged().Subscribe([&](bool v) { action.push_back(v); });
    Frame({Down(1, kRight)});
    Frame({Hold(1, kRight), Down(2, kLeft)});
    Frame({Hold(1, kRight), Hold(2, kLeft)});
    input.SetPause(true);
    // No frame has run since SetPause, so the call itself lets go of both fingers.
    EXPECT_EQ(input.jumpActionFingerId(), -1);
    EXPECT_EQ(input.keActionFingerId(), -1);
    // While paused the fingers still down are no longer assigned; their lift shoots nothing.
    EXPECT_EQ(Frame({Hold(1, kRight), Up(2, kLeft)}), Action::None);
    EXPECT_FALSE(input.isCntJumpAction());
    input.SetPause(false);
    EXPECT_EQ(Frame({Up(1, kRight)}), Action::None);
    // The first false is the current value, delivered on subscribing. The press adds true and the
    // pause adds false; the frame that merely holds both fingers adds nothing.
    EXPECT_EQ(jump, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(action, (std::vector<bool>{false, true, false}));
}

TEST_F(PlayerInputTest, TouchesOnTheUIAreNoGameInput) {
    engine::ui::ManualPointerInput pointers;
    auto* events = world.CreateGameObject("EventSystem")->AddComponent<engine::ui::EventSystem>();
    events->SetInput(&pointers);
    events->SetScreenSize({1920, 1080});
    engine::ui::Canvas* canvas = engine::ui::testing::MakeCanvas(world, "HUD");
    // The offset counts from the screen centre: 1920 / 2 - 700 = 260 and 1080 / 2 - 240 = 300, the
    // y that T gives its touches. At 200 by 200 the button spans x 160 to 360, so kLeft at 400
    // would miss it.
    engine::ui::Image* pause = engine::ui::testing::MakeImage(world, "PauseButton", canvas->transform(), {-700, -240},
                                                              {200, 200});  // around (260, 300)
    pause->gameObject().AddComponent<engine::ui::Button>();
    events->Refresh();
    // The UI gets the touches before the game polls them, so the event system has already claimed
    // its fingers when Frame runs.
    auto frame = [&](std::vector<Touch> touches) {
        std::vector<engine::ui::Touch> ui;
        for (const Touch& t : touches) {
            // The cast carries the phase over by number, so both TouchPhase enums must give the
            // same phases the same values.
            ui.push_back({t.fingerId, t.position, static_cast<engine::ui::TouchPhase>(t.phase)});
        }
        for (const auto& t : ui) events->ProcessTouch(t);
        return Frame(std::move(touches));
    };
    const float onButton = 960.0f - 700.0f;
    // A jump finger held before the UI took a touch keeps its half.
    EXPECT_EQ(frame({Down(1, kRight)}), Action::Jump);
    EXPECT_EQ(frame({Hold(1, kRight), Down(2, onButton)}), Action::None);
    EXPECT_FALSE(input.isAnyScreenTouchTrg());
    EXPECT_FALSE(input.isTrgKenobashiAction());
    EXPECT_TRUE(input.isCntJumpAction());
    // The lift shoots nothing, because finger 2 went down on the button and was not assigned to
    // the action half.
    EXPECT_EQ(frame({Hold(1, kRight), Up(2, onButton)}), Action::None);
    EXPECT_EQ(input.keActionFingerId(), -1);
}

// Down flicks, fed as the gesture reports them.
TEST_F(PlayerInputTest, DownFlickOnTheLeftHalfClearsTheJumpHoldOnce) {
    int flicks = 0;
    auto sub = input.onDownFlick().Subscribe([&](engine::rx::Unit) { ++flicks; });
    using Flicked = engine::FlickGesture::Flicked;
    // As the cases below show, the first pair is a position with 0.2 on the left and 0.7 on the
    // right, and the second a movement whose negative y points down.
    const Flicked down{engine::FlickGesture::State::Ended, {0.2f, 0.5f}, {0.0f, -300.0f}};
    const struct {
        const char* name;
        Flicked flick;
        int fires;
    } cases[] = {
        {"down on the left", down, 1},
        {"up on the left", {engine::FlickGesture::State::Ended, {0.2f, 0.5f}, {0.0f, 300.0f}}, 0},
        {"down on the right", {engine::FlickGesture::State::Ended, {0.7f, 0.5f}, {0.0f, -300.0f}}, 0},
        {"not ended", {engine::FlickGesture::State::Possible, {0.2f, 0.5f}, {0.0f, -300.0f}}, 0},
    };
    // The jump finger stays down through all the cases, so a cleared jump hold can come from
    // nothing but the flick.
    Frame({Down(1, kRight)});
    for (const auto& c : cases) {
        flicks = 0;
        input.OnFlick(c.flick);
        Frame({Hold(1, kRight)});
        EXPECT_EQ(flicks, c.fires) << c.name;
        // A flick that counts makes the held jump read as released for a single frame: false here,
        // true again after the next frame, although finger 1 has not left the screen.
        EXPECT_EQ(input.isCntJumpAction(), c.fires == 0) << c.name;
        Frame({Hold(1, kRight)});
        EXPECT_EQ(flicks, c.fires) << c.name;  // once
        EXPECT_TRUE(input.isCntJumpAction()) << c.name;
    }
    // Right after the update that lifted the action finger, a flick is ignored.
    Frame({Hold(1, kRight), Down(2, kLeft)});
    Frame({Hold(1, kRight), Up(2, kLeft)});
    // The same flick fired in the first case, so what holds it back now is the lift in the frame
    // before.
    flicks = 0;
    input.OnFlick(down);
    Frame({Hold(1, kRight)});
    EXPECT_EQ(flicks, 0);
}

TEST(PlayerInputFlickTest, OnlyTheGoumouFormActsOnTheDownFlick) {
    // Casts the numbers from 0 up to Maki, so a form numbered above Maki is not covered.
    for (int f = 0; f <= static_cast<int>(PlayerType::Maki); ++f) {
        const auto form = static_cast<PlayerType>(f);
        EXPECT_EQ(PlayerInput::UsesDownFlick(form), form == PlayerType::Goumou) << f;
    }
}

// Calls the player's input each frame, after the gesture on the same object.
class InputDriver : public engine::Component {
public:
    // Not owned, and used without a null check: it must be set before the first tick, and the
    // driver must stop before the input it points to is gone.
    PlayerInput* input = nullptr;
    void Update() override { input->Update(engine::World::Current()->clock().deltaTime()); }
};

TEST(PlayerInputFlickTest, TheRealGestureRecognisesADownwardSwipe) {
    engine::World world;
    engine::HeadlessPlatform platform;
    // The platform takes ownership on the next line; the raw pointer is kept to feed touches and
    // is valid while the platform holds the source.
    auto* source = new engine::ProgrammaticInputSource();
    platform.SetInputSource(std::unique_ptr<engine::IInputSource>(source));
    const int hook = engine::InstallPlatform(world, platform);
    auto* touch = world.CreateGameObject("Root")->AddComponent<TouchInput>();
    engine::GameObject* player = world.CreateGameObject("Player");
    auto* gesture = player->AddComponent<engine::FlickGesture>();
    {
        // Lives in a scope of its own and so dies before the world, whose driver component still
        // points to it. That is why the driver is disabled at the end of the block.
        PlayerInput input(touch, nullptr, gesture);
        player->AddComponent<InputDriver>()->input = &input;
        int flicks = 0;
        auto sub = input.onDownFlick().Subscribe([&](engine::rx::Unit) { ++flicks; });
        world.Tick();
        // The finger goes from y 800 to 500 at x 300. Falling y is downward, and x 300 lies on the
        // action half, so this one swipe yields both a flick and a lift.
        source->Press(0, {300, 800});
        world.Tick();
        source->Move(0, {300, 650});
        world.Tick();
        source->Release(0, {300, 500});
        world.Tick();
        EXPECT_EQ(flicks, 1);
        EXPECT_TRUE(input.isTrgKedamaShotAction());  // the same finger's lift
        // Unregistered: a second swipe reaches the input no more.
        input.OnDestroy();
        source->Press(1, {300, 800});
        world.Tick();
        source->Move(1, {300, 650});
        world.Tick();
        source->Release(1, {300, 500});
        world.Tick();
        // One tick more than the first swipe had, so that a late report would still be counted
        // before the check.
        world.Tick();
        EXPECT_EQ(flicks, 1);
        player->GetComponent<InputDriver>()->SetEnabled(false);
    }
    // The platform is declared after the world and destroyed before it, so the hook and the
    // current-platform pointer have to be cleared while it still exists.
    world.RemovePhaseHook(hook);
    engine::Platform::SetCurrent(nullptr);
}

TEST_F(PlayerInputTest, EvaluatorWithTargetsAndAbnormalEffect) {
    using KT = KenobashiTargetType;
    // With a usable target in reach the press carries the action and the lift gives nothing;
    // without one the press gives nothing and the lift shoots. The abnormal effect suppresses
    // both, and the first target in the list picks between Kenobashi and DashGate.
    struct Case {
        const char* name;
        std::vector<KT> targets;
        bool abnormal, canShot;
        Action press, lift;
    } cases[] = {
        {"no target", {}, false, true, Action::None, Action::KedamaShot},
        {"hook in reach", {KT::Hook}, false, true, Action::Kenobashi, Action::None},
        {"dash gate first", {KT::Dash, KT::Hook}, false, true, Action::DashGate, Action::None},
        {"pole before a dash gate", {KT::Pole, KT::Dash}, false, true, Action::Kenobashi, Action::None},
        {"shooting switched off", {}, false, false, Action::None, Action::None},
        {"abnormal, no target", {}, true, true, Action::None, Action::None},
        {"abnormal, hook in reach", {KT::Hook}, true, true, Action::None, Action::None},
    };
    for (const Case& c : cases) {
        targets.types = c.targets;
        abnormal.on = c.abnormal;
        evaluator.SetCanKedamaShot(c.canShot);
        // The getter combines the switch with the abnormal status but leaves targets out: with a
        // hook in reach it is true, although the lift there does not shoot.
        EXPECT_EQ(evaluator.canKedamaShot(), c.canShot && !c.abnormal) << c.name;
        EXPECT_EQ(Frame({Down(1, kLeft)}), c.press) << c.name;
        EXPECT_EQ(Frame({Up(1, kLeft)}), c.lift) << c.name;
        // The jump is expected in all cases, whatever the targets, the switch or the abnormal
        // status.
        EXPECT_EQ(Frame({Down(2, kRight)}), Action::Jump) << c.name;
        EXPECT_EQ(Frame({Up(2, kRight)}), Action::None) << c.name;
    }
    // Without a target registry or abnormal status a lift shoots.
    PlayerActionEvaluator bare(nullptr, nullptr);
    Frame({Down(3, kLeft)});
    Frame({Up(3, kLeft)});
    // Frame has already evaluated this lift with the fixture's evaluator. A second evaluator can
    // still read it, because the flag stays set until the next update.
    EXPECT_EQ(bare.Evaluate(input), Action::KedamaShot);
}

// The expected powers fit the hold time over the sum of both constructor arguments: 0.9 / (0.3 +
// 1.2) = 0.6, and 1.5 / 1.5 = 1. A hold of 0.2 s is below the first argument and stays Empty with
// power 0.
TEST_F(PlayerInputTest, BiliBiliChargeByHoldTime) {
    using CS = PlayerBiliBiliActionEvaluator::ChargeStatus;
    struct Case {
        const char* name;
        int holdFrames;  // frames held after the press frame, kDt each
        CS status;
        float power;
    } cases[] = {
        {"released at 0.2 s", 2, CS::Empty, 0.0f},
        {"held 0.9 s", 9, CS::Charging, 0.6f},
        {"held 1.5 s", 15, CS::ChargeComplete, 1.0f},
    };
    for (const Case& c : cases) {
        PlayerBiliBiliActionEvaluator bili(0.3f, 1.2f);
        std::vector<CS> published;
        auto sub = bili.onEvaluate().Subscribe([&](CS s) { published.push_back(s); });
        // The press frame has a hold time of 0, so the held frames alone make up the time named in
        // the case.
        Frame({Down(1, kLeft)});
        bili.Update(input);
        for (int i = 0; i < c.holdFrames; ++i) {
            Frame({Hold(1, kLeft)});
            bili.Update(input);
        }
        EXPECT_EQ(bili.chargeStatus().value(), c.status) << c.name;
        EXPECT_NEAR(bili.chargePower(), c.power, 1e-5f) << c.name;
        // Reaching a new charge status while holding publishes nothing; the stream speaks on the
        // lift.
        EXPECT_TRUE(published.empty()) << c.name;
        Frame({Up(1, kLeft)});
        bili.Update(input);
        // The lift publishes the status reached, even Empty, and after that same update the
        // evaluator is back at Empty and WaitInput.
        EXPECT_EQ(published, std::vector<CS>{c.status}) << c.name;
        EXPECT_EQ(bili.chargeStatus().value(), CS::Empty) << c.name;
        EXPECT_EQ(bili.state(), PlayerBiliBiliActionEvaluator::State::WaitInput) << c.name;
        // An empty frame parts this lift from the press of the next case, as the input is shared
        // between cases.
        Frame({});
    }
}

}  // namespace
