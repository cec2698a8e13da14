/*
 * Runs animators inside a real World and checks what they report: state changes, animation events,
 * pausing, time modes and loading a controller by path. The usual path parses kViewJson, starts a
 * state with Play and runs frames of 1/60 s. Play queues the change and the next update carries it
 * out, so the expected logs depend on the exact frame count. State changes are read from an
 * AnimatorHarness log, calls to bound event handlers from a list of strings.
 */
#include "engine/anim/animator.h"

#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animation_events.h"
#include "engine/anim/animator_harness.h"
#include "engine/anim/animator_ids.h"
#include "engine/anim/animator_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A view: hidden, "On" (0.5 s) into shown, "Off" (0.5 s) back to hidden.
constexpr std::string_view kViewJson = R"({"name": "View", "layers": [{
  "states": [
    {"name": "Hidden", "loop": true},
    {"name": "On", "length": 0.5, "events": [
      {"time": 0.25, "function": "OnEnableStart"},
      {"time": 0.4, "function": "PlaySound", "int": 3}]},
    {"name": "Shown", "loop": true, "events": [
      {"time": 0.5, "function": "Jump", "float": 1.5},
      {"time": 0.75, "function": "Say", "string": "hi"},
      {"time": 0.9, "function": "Nobody"}]},
    {"name": "Off", "length": 0.5},
    {"name": "Blink", "length": 0.005}],
  "transitions": [
    {"from": "On", "to": "Shown", "hasExitTime": true},
    {"from": "Off", "to": "Hidden", "hasExitTime": true},
    {"from": "Blink", "to": "Shown", "hasExitTime": true}]}]})";

// A parse failure is recorded with EXPECT, because ASSERT cannot be used in a function that
// returns a value; the test then goes on with an empty controller instead of reading a missing
// one.
AnimatorController ViewController() {
    std::string error;
    auto c = AnimatorController::Parse(kViewJson, error);
    EXPECT_TRUE(c) << error;
    return c ? std::move(*c) : AnimatorController{};
}

// Members are destroyed in reverse order, so logs, declared first, captures from before the world
// exists until after it is gone.
class AnimatorWorld : public ::testing::Test {
protected:
    // The animator comes back before its first update, when no state has been entered yet. A Play
    // made at once therefore replaces the default state: the log starts with "enter On", while a
    // test that runs a frame first sees "enter Hidden".
    Animator* MakeAnimator(const std::string& name) {
        GameObject* o = world.CreateGameObject(name);
        auto* a = o->AddComponent<Animator>();
        a->SetController(controller);
        return a;
    }

    ScopedLogCapture logs;  // unhandled events report to the dev log
    World world;
    AnimatorController controller = ViewController();
};

TEST_F(AnimatorWorld, EnterAndExitStreamsFollowThePlayedStatesInOrder) {
    Animator* anim = MakeAnimator("View");
    AnimatorHarness h(world);
    h.Watch(*anim);
    std::vector<std::string> exits;
    auto sub = anim->onStateExit().Subscribe([&](const AnimatorStateNotice& n) {
        EXPECT_EQ(n.layer, 0);
        EXPECT_EQ(n.fullPathHash, StateFullPathHash(kBaseLayerName, n.name));
        // The star marks notices whose IsName matches "On", so the final list also proves that
        // IsName rejects Shown and Off.
        exits.push_back(std::string(n.name) + (n.IsName("On") ? "*" : ""));
    });

    ASSERT_TRUE(anim->Play("On"));
    h.Frames(29);  // 29/60 s < 0.5 s
    EXPECT_THAT(h.log(), ElementsAre("enter On", "event OnEnableStart", "event PlaySound(3)"));
    h.Frames(1);
    EXPECT_TRUE(h.ContainsInOrder({"exit On", "enter Shown"}));
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Shown"));

    h.TakeLog();
    anim->Play("Off");
    ASSERT_TRUE(h.RunUntil("exit Off", 31));
    EXPECT_THAT(h.TakeLog(), ElementsAre("exit Shown", "enter Off", "exit Off", "enter Hidden"));
    EXPECT_THAT(exits, ElementsAre("On*", "Shown", "Off"));
}

// A starts ten frames before B, so A leaves On at frame 30 and B at frame 40. That gap is why B
// must not have left when A does, and why ten more frames are enough for B.
TEST_F(AnimatorWorld, HarnessTellsLabelledAnimatorsApart) {
    Animator* a = MakeAnimator("A");
    Animator* b = MakeAnimator("B");
    AnimatorHarness h(world);
    h.Watch(*a, "A");
    h.Watch(*b, "B");
    a->Play("On");
    h.Frames(10);
    b->Play("On");
    ASSERT_TRUE(h.RunUntil("A: exit On"));
    EXPECT_FALSE(h.Contains("B: exit On"));  // the second view still enters
    ASSERT_TRUE(h.RunUntil("B: exit On", 10));
    EXPECT_TRUE(h.ContainsInOrder({"A: enter On", "B: enter On", "A: exit On", "B: exit On"}));
    EXPECT_FALSE(h.ContainsInOrder({"B: exit On", "A: exit On"}));
    EXPECT_EQ(h.Count("A: event OnEnableStart"), 1);
}

// Blink lasts 0.005 s and a frame about 0.0167 s, so one update enters it, passes its exit time
// and goes on to Shown. The notices of both states must still come, in order.
TEST_F(AnimatorWorld, StateEnteredAndLeftInOneFrameReportsBoth) {
    Animator* anim = MakeAnimator("View");
    AnimatorHarness h(world);
    h.Watch(*anim);
    h.Frames(1);
    h.TakeLog();
    anim->Play("Blink");
    h.Frames(1);
    EXPECT_THAT(h.log(), ElementsAre("exit Hidden", "enter Blink", "exit Blink", "enter Shown"));
}

// Update(0) carries out a queued Play without moving time: the state becomes Off and its
// normalized time stays at the requested 0.5, which is 0.25 s into 0.5 s.
TEST_F(AnimatorWorld, PlayThenUpdateZeroAppliesAtOnce) {
    Animator* anim = MakeAnimator("View");
    AnimatorHarness h(world);
    h.Watch(*anim);
    h.Frames(3);
    ASSERT_TRUE(anim->Play("Off", 0, 0.5f));
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Hidden"));  // queued
    anim->Update(0.0f);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Off"));
    EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).normalizedTime, 0.5f);
    EXPECT_THAT(h.log(), ElementsAre("enter Hidden", "exit Hidden", "enter Off"));
    EXPECT_FALSE(anim->Play("Missing"));
}

// Handlers of several components on the animator's object.
struct Handlers : Component {
    // Must point to a list before a bound event arrives, since each handler writes through it.
    // Tests that leave it null call Unbind for the component first, which drops the handlers bound
    // in OnCreate.
    std::vector<std::string>* calls = nullptr;
    std::string id;
    void OnCreate() override {
        auto& events = AnimationEvents::Of(gameObject());
        events.Bind("OnEnableStart", this, [this] { calls->push_back(id + ":start"); });
        events.Bind("PlaySound", this,
                    [this](const AnimationEventArg& e) { calls->push_back(id + ":sound" + std::to_string(e.intArg)); });
        events.Bind("Jump", this, [this](const AnimationEventArg& e) {
            EXPECT_EQ(e.argType, AnimationEventArgType::Float);
            // to_string gives "1.500000" for 1.5; the first three characters keep "1.5".
            calls->push_back(id + ":jump" + std::to_string(e.floatArg).substr(0, 3));
        });
        events.Bind("Say", this,
                    [this](const AnimationEventArg& e) { calls->push_back(id + ":say " + std::string(e.stringArg)); });
    }
};

TEST_F(AnimatorWorld, EventsCallTheLiveHandlersOfTheObjectWithTheirArguments) {
    std::vector<std::string> calls;
    GameObject* o = world.CreateGameObject("View");
    auto* anim = o->AddComponent<Animator>();
    anim->SetController(controller);
    o->SetActive(false);  // handlers bind in OnCreate, which waits for activation
    auto* a = o->AddComponent<Handlers>();
    a->calls = &calls;
    a->id = "a";
    auto* b = o->AddComponent<Handlers>();
    b->calls = &calls;
    b->id = "b";
    o->SetActive(true);
    ASSERT_EQ(o->GetComponents<AnimationEvents>().size(), 1u);

    anim->Play("On");
    world.RunFrames(20);  // 0.33 s: OnEnableStart only
    EXPECT_THAT(calls, ElementsAre("a:start", "b:start"));

    calls.clear();
    world.Destroy(b);  // pending now, gone at the flush: never called again
    // Ten frames finish On and pass PlaySound at 0.4 s; sixty more give Shown a full second, past
    // its events at 0.5, 0.75 and 0.9 s.
    world.RunFrames(10 + 60);
    EXPECT_THAT(calls, ElementsAre("a:sound3", "a:jump1.5", "a:say hi"));
    // Just a's four bindings are left: OnEnableStart, PlaySound, Jump and Say.
    EXPECT_EQ(AnimationEvents::Of(*o).handlerCount(), 4);

    // An event nobody handles is reported once.
    world.RunFrames(60);
    int reports = 0;
    for (const auto& l : logs.lines()) reports += l.find("'Nobody'") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// Handlers that bind and unbind while an event is delivered: a handler bound meanwhile
// waits for the next event, one unbound meanwhile is not called again.
TEST_F(AnimatorWorld, HandlersBoundOrUnboundDuringADispatchTakeEffectAfterIt) {
    GameObject* o = world.CreateGameObject("View");
    auto* owner = o->AddComponent<Handlers>();
    std::vector<std::string> calls;
    AnimationEvents& events = AnimationEvents::Of(*o);
    // Removes the handlers OnCreate bound, since calls was never set on this component and the
    // counts below expect the "Hit" handlers alone.
    events.Unbind(owner);
    // With intArg 1 this handler records "first1", binds "late", unbinds all three "Hit" handlers
    // and binds "kept". So "second" is skipped in the same dispatch, "late" never runs, and "kept"
    // waits: one handler remains, and the next dispatch with intArg 2 records "kept2".
    events.Bind("Hit", owner, [&](const AnimationEventArg& e) {
        calls.push_back("first" + std::to_string(e.intArg));
        if (e.intArg != 1) return;
        events.Bind("Hit", owner, [&](const AnimationEventArg& n) { calls.push_back("late" + std::to_string(n.intArg)); });
        events.Unbind("Hit", owner);  // every "Hit" handler of the owner, the one just bound too
        events.Bind("Hit", owner, [&](const AnimationEventArg& n) { calls.push_back("kept" + std::to_string(n.intArg)); });
    });
    events.Bind("Hit", owner, [&](const AnimationEventArg& e) { calls.push_back("second" + std::to_string(e.intArg)); });
    EXPECT_EQ(events.handlerCount(), 2);

    AnimationEventArg hit;
    hit.function = "Hit";
    hit.intArg = 1;
    EXPECT_TRUE(events.Dispatch(hit));
    EXPECT_EQ(events.handlerCount(), 1);
    hit.intArg = 2;
    EXPECT_TRUE(events.Dispatch(hit));
    EXPECT_THAT(calls, ElementsAre("first1", "kept2"));
}

// Handler tables made and dropped over many objects, with and without animators,
// bound under names held in short-lived strings: each table calls only its own
// handlers, under the name's text.
TEST_F(AnimatorWorld, HandlerTablesOfManyObjectsKeepTheirOwnHandlersAndNames) {
    std::vector<std::string> calls;
    for (int round = 0; round < 3; ++round) {
        std::vector<GameObject*> objects;
        for (int i = 0; i < 12; ++i) {
            GameObject* o = world.CreateGameObject("View" + std::to_string(i));
            if (i % 2 == 0) o->AddComponent<Animator>();
            auto* owner = o->AddComponent<Handlers>();
            AnimationEvents& events = AnimationEvents::Of(*o);
            events.Unbind(owner);
            for (int k = 0; k < 6; ++k) {
                // The name dies at the end of each pass and is too long for the usual inline
                // string buffer, so a table has to hold the text itself, not a view of it, to
                // match below.
                const std::string name = "AnEventNameLongerThanAShortString" + std::to_string(k);
                events.Bind(name, owner, [&calls, i, k] { calls.push_back(std::to_string(i) + "/" + std::to_string(k)); });
            }
            objects.push_back(o);
        }
        calls.clear();
        for (int i = 0; i < 12; ++i) {
            AnimationEventArg e;
            // A new string with equal text, so the match cannot rest on the address of the name
            // used in Bind. Object 7 dispatches name 1 and must add "7/1" alone.
            const std::string name = "AnEventNameLongerThanAShortString" + std::to_string(i % 6);
            e.function = name;
            EXPECT_TRUE(AnimationEvents::Of(*objects[static_cast<std::size_t>(i)]).Dispatch(e));
        }
        EXPECT_THAT(calls, ElementsAre("0/0", "1/1", "2/2", "3/3", "4/4", "5/5", "6/0", "7/1", "8/2", "9/3", "10/4",
                                       "11/5"))
            << "round " << round;
        // The frame lets the pending destruction go through, so the next round builds its tables
        // after these are gone.
        for (GameObject* o : objects) world.Destroy(o);
        world.RunFrames(1);
    }
}

// While paused, 15 frames move the unscaled animator 0.25 s, half of On, and the scaled one not at
// all. At time scale 0.5, 30 frames give the scaled one 0.5 * 0.5 = 0.25 s, so it too reaches 0.5.
TEST_F(AnimatorWorld, UnscaledAnimatorRunsAtTimeScaleZero) {
    Animator* scaled = MakeAnimator("Scaled");
    Animator* unscaled = MakeAnimator("Unscaled");
    unscaled->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    scaled->Play("On");
    unscaled->Play("On");
    world.clock().SetPaused(true);
    world.RunFrames(15);
    EXPECT_FLOAT_EQ(scaled->GetCurrentStateInfo(0).normalizedTime, 0.0f);
    EXPECT_NEAR(unscaled->GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    world.RunFrames(15);
    EXPECT_TRUE(unscaled->GetCurrentStateInfo(0).IsName("Shown"));
    EXPECT_TRUE(scaled->GetCurrentStateInfo(0).IsName("On"));

    world.clock().SetPaused(false);
    world.clock().SetTimeScale(0.5f);
    world.RunFrames(30);
    EXPECT_NEAR(scaled->GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

// At speed 2, six frames (0.1 s) play 0.2 s of On's 0.5, hence 0.4. The refused -1 must leave the
// 2 in place; at speed 0 the time stands still.
TEST_F(AnimatorWorld, SpeedZeroFreezesAndSpeedSetBeforeTheControllerSticks) {
    GameObject* o = world.CreateGameObject("View");
    auto* anim = o->AddComponent<Animator>();
    EXPECT_TRUE(anim->SetSpeed(2.0f));
    EXPECT_FALSE(anim->SetSpeed(-1.0f));
    anim->SetController(controller);
    anim->Play("On");
    world.RunFrames(6);
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.4f, 1e-4f);
    anim->SetSpeed(0.0f);
    world.RunFrames(6);
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.4f, 1e-4f);
}

struct PauseCase {
    const char* name;
    bool byObject;  // deactivate the object, else disable the component
};

class AnimatorPause : public AnimatorWorld, public ::testing::WithParamInterface<PauseCase> {};

// Twelve frames leave On at 0.2 s, before its first event at 0.25 s, so the log holds just the
// entry. The 100 frames spent off must not count: 18 more complete the 30 that On needs.
TEST_P(AnimatorPause, KeepsItsStateWhileOffAndResumes) {
    Animator* anim = MakeAnimator("View");
    AnimatorHarness h(world);
    h.Watch(*anim);
    anim->Play("On");
    world.RunFrames(12);  // 0.2 s of 0.5
    // The argument is the state wanted: off(false) switches the animator off, off(true) on again.
    auto off = [&](bool on) {
        if (GetParam().byObject) anim->gameObject().SetActive(on);
        else anim->SetEnabled(on);
    };
    off(false);
    world.RunFrames(100);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("On"));
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.4f, 1e-4f);
    EXPECT_THAT(h.log(), ElementsAre("enter On"));
    off(true);
    EXPECT_TRUE(h.RunUntil("exit On", 18));
    EXPECT_FALSE(h.RunUntil("never", 0));
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Shown"));
}

INSTANTIATE_TEST_SUITE_P(Off, AnimatorPause,
                         ::testing::Values(PauseCase{"Object", true}, PauseCase{"Component", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The path is stored and looked up when the controller is first needed, so a failed lookup must
// not be final: after the loader is set, the same path works without a second SetControllerPath.
TEST_F(AnimatorWorld, ControllerPathResolvesThroughTheLoaderOnFirstUse) {
    std::map<std::string, AnimatorController, std::less<>> assets;
    assets.emplace("ui/view", controller);
    GameObject* o = world.CreateGameObject("View");
    auto* anim = o->AddComponent<Animator>();

    anim->SetControllerPath("ui/view");
    EXPECT_FALSE(anim->hasController());  // no loader yet
    EXPECT_FALSE(anim->Play("On"));
    EXPECT_TRUE(logs.Contains("ui/view"));
    EXPECT_EQ(logs.lines().size(), 1u);  // reported once

    Animator::SetControllerLoader([&](std::string_view path) -> const AnimatorController* {
        auto it = assets.find(path);
        return it == assets.end() ? nullptr : &it->second;
    });
    EXPECT_TRUE(anim->Play("On"));
    world.RunFrames(30);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Shown"));
    EXPECT_EQ(anim->controllerPath(), "ui/view");

    anim->SetControllerPath("ui/missing");
    EXPECT_FALSE(anim->hasController());
    EXPECT_TRUE(logs.Contains("ui/missing"));
    EXPECT_EQ(anim->layerCount(), 0);
    // The loader is set on the class and refers to the local map, so it must be cleared before
    // assets is destroyed.
    Animator::SetControllerLoader(nullptr);
}

// An animator counts from its object's first activation until its destruction is flushed by a
// frame. When the last one goes, the system removes itself, and Find returns null again.
TEST(AnimatorSystem, InstalledWithTheFirstAnimatorAndGoneWithTheLast) {
    World world;
    EXPECT_EQ(AnimatorSystem::Find(world), nullptr);
    GameObject* a = world.CreateGameObject("A");
    GameObject* b = world.CreateGameObject("B");
    a->AddComponent<Animator>();
    b->SetActive(false);
    b->AddComponent<Animator>();  // registers when first active
    ASSERT_NE(AnimatorSystem::Find(world), nullptr);
    EXPECT_EQ(AnimatorSystem::Find(world)->animatorCount(), 1);
    b->SetActive(true);
    EXPECT_EQ(AnimatorSystem::Find(world)->animatorCount(), 2);

    World other;
    EXPECT_EQ(AnimatorSystem::Find(other), nullptr);

    world.Destroy(a);
    world.RunFrames(1);
    EXPECT_EQ(AnimatorSystem::Find(world)->animatorCount(), 1);
    world.Destroy(b);
    world.RunFrames(2);
    EXPECT_EQ(AnimatorSystem::Find(world), nullptr);
}

}  // namespace
}  // namespace engine
