/*
 * Checks AnimatorPlayback by running small JSON controllers with hand-picked time steps and
 * comparing the resulting notices, state times and parameter values. Make turns the JSON into a
 * playback, a driver records the notices as strings such as "enter Idle", and the test then
 * changes parameters or calls Play before stepping with Update. Setters and Play only leave work
 * for the next Update, so a check placed before that call sees the old state. Taking the log also
 * empties it, which lets a later check cover only the steps since the last take. Expected times
 * are normalised, so seconds must be divided by the state's length.
 */
#include "engine/anim/animator_playback.h"

#include <cmath>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animator_ids.h"
#include "engine/anim/animator_test_driver.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Returns null after recording a parse error, so callers assert on the result before using it.
// EXPECT is needed here because the ASSERT macros return without a value and cannot be used in a
// function that returns one.
std::unique_ptr<AnimatorPlayback> Make(std::string_view json) {
    std::string error;
    auto c = AnimatorController::Parse(json, error);
    EXPECT_TRUE(c) << error;
    // The parsed controller is moved into the playback, which keeps it as its own member. The
    // playback itself cannot be copied, hence the pointer.
    return c ? std::make_unique<AnimatorPlayback>(std::move(*c)) : nullptr;
}

TEST(AnimatorPlayback, TriggerStaysSetUntilOneTransitionConsumesIt) {
    auto anim = Make(R"({"parameters": [{"name": "Shot", "type": "trigger"}, {"name": "Aim", "type": "bool"}],
      "layers": [{"states": [{"name": "Idle", "loop": true}, {"name": "Shot", "length": 0.5}],
        "transitions": [
          {"from": "Idle", "to": "Shot", "conditions": [{"mode": "If", "parameter": "Shot"}]},
          {"from": "Shot", "to": "Idle", "hasExitTime": true}]}]})");
    ASSERT_TRUE(anim);
    // Declared after the playback it refers to, so it is destroyed first.
    AnimatorTestDriver driver(*anim);

    EXPECT_FALSE(anim->SetTrigger("Missing"));
    // Parameter lookup checks the type as well as the name, so these mismatched calls must fail
    // without changing a value.
    EXPECT_FALSE(anim->SetBool("Shot", true));  // a trigger is not a bool
    EXPECT_FALSE(anim->SetTrigger("Aim"));
    EXPECT_TRUE(anim->SetTrigger(StringToHash("Shot")));
    EXPECT_TRUE(anim->GetBool("Shot"));

    // One step enters the default state Idle, lets it take the waiting trigger with no time spent,
    // and gives the whole 0.1 s to Shot: 0.1 / 0.5 = 0.2.
    anim->Update(0.1f);
    EXPECT_THAT(driver.TakeLog(), ElementsAre("enter Idle", "exit Idle", "enter Shot"));
    EXPECT_FALSE(anim->GetBool("Shot"));
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.2f, 1e-5f);

    // Set while nothing can take it: it waits, then fires exactly once.
    anim->SetTrigger("Shot");
    // Shot moves from 0.2 to 0.4. Its only transition waits for the exit time and has no
    // conditions, so the trigger is left alone.
    anim->Update(0.1f);
    EXPECT_TRUE(anim->GetBool("Shot"));
    anim->Update(0.35f);  // Shot ends after 0.3 s, Idle takes the trigger at once
    EXPECT_THAT(driver.TakeLog(), ElementsAre("exit Shot", "enter Idle", "exit Idle", "enter Shot"));
    EXPECT_FALSE(anim->GetBool("Shot"));
    // Of the 0.35 s, 0.3 s finish Shot and Idle uses none, so 0.05 s go into the second Shot: 0.05
    // / 0.5 = 0.1.
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.1f, 1e-5f);

    driver.Advance(1.0f);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Idle"));
    driver.TakeLog();
    anim->SetTrigger("Shot");
    // Resetting before an evaluation withdraws the request completely, so the following frames
    // must produce no transition out of Idle.
    EXPECT_TRUE(anim->ResetTrigger("Shot"));
    driver.Frames(10);
    EXPECT_THAT(driver.log(), IsEmpty());
}

// Time left over when an exit time is reached must go to the state entered, or animation length
// would depend on the frame rate.
TEST(AnimatorPlayback, ExitTimeTransitionsCarryTheRestOfTheStep) {
    auto anim = Make(R"({"parameters": [{"name": "Leave", "type": "bool"}],
      "layers": [{"states": [{"name": "On", "length": 0.5}, {"name": "Shown", "loop": true},
                             {"name": "Off", "length": 0.25}],
        "transitions": [
          {"from": "On", "to": "Shown", "hasExitTime": true, "exitTime": 1},
          {"from": "Shown", "to": "Off", "hasExitTime": true, "exitTime": 0.5,
           "conditions": [{"mode": "If", "parameter": "Leave"}]}]}]})");
    ASSERT_TRUE(anim);
    anim->Update(0.4f);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("On"));
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.8f, 1e-5f);
    // On needs 0.1 s to go from 0.8 to its exit time of 1. The other 0.1 s belongs to Shown, which
    // starts from 0.
    anim->Update(0.2f);
    AnimatorStateInfo shown = anim->GetCurrentStateInfo(0);
    EXPECT_TRUE(shown.IsName("Shown"));
    EXPECT_TRUE(shown.IsName("Base Layer.Shown"));
    EXPECT_NEAR(shown.normalizedTime, 0.1f, 1e-5f);

    // Looping state, exitTime 0.5: with the condition set, it leaves at the next 0.5.
    anim->Update(1.0f);  // n = 1.1, condition false: stays
    // The 0.5 point of the first loop has already passed with the condition false. Setting it now
    // at 1.1 must not fire at once: the exit time next opens at 1.5.
    anim->SetBool("Leave", true);
    anim->Update(0.3f);  // n = 1.4
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Shown"));
    anim->Update(0.2f);  // reaches 1.5 after 0.1 s; 0.1 s into Off
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Off"));
    // Off lasts 0.25 s, so the remaining 0.1 s gives 0.4. The full second that follows adds 1 /
    // 0.25 = 4, which gives 4.4.
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.4f, 1e-4f);

    // A non-looping state without transitions keeps counting past 1.
    anim->Update(1.0f);
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 4.4f, 1e-4f);
}

TEST(AnimatorPlayback, AnyStateComesFirstAndSkipsItsOwnTarget) {
    auto anim = Make(R"({"parameters": [{"name": "Die", "type": "trigger"}, {"name": "Mode", "type": "int"}],
      "layers": [{"states": [{"name": "Idle", "loop": true}, {"name": "Run", "loop": true}, {"name": "Dead"}],
        "transitions": [
          {"from": "Idle", "to": "Run", "conditions": [{"mode": "Greater", "parameter": "Mode", "threshold": 0}]},
          {"from": "AnyState", "to": "Dead", "conditions": [{"mode": "If", "parameter": "Die"}]}]}]})");
    ASSERT_TRUE(anim);
    AnimatorTestDriver driver(*anim);
    anim->Update(0.0f);
    // Both transitions out of Idle are now possible, and the one to Run is declared first.
    // Reaching Dead without a notice for Run shows that any-state transitions are tried before the
    // state's own, whatever the declaration order.
    anim->SetInteger("Mode", 1);
    anim->SetTrigger("Die");
    anim->Update(0.1f);
    EXPECT_THAT(driver.TakeLog(), ElementsAre("enter Idle", "exit Idle", "enter Dead"));
    // Only triggers are consumed by a transition; an integer keeps its value.
    EXPECT_EQ(anim->GetInteger("Mode"), 1);

    anim->SetTrigger("Die");
    driver.Frames(3);
    EXPECT_THAT(driver.log(), IsEmpty());  // no transition to itself
    EXPECT_TRUE(anim->GetBool("Die"));     // and so the trigger is not consumed
}

TEST(AnimatorPlayback, PlayKeepsOrSetsTimeAtTheNextEvaluation) {
    const char* json = R"({"layers": [
        {"states": [{"name": "Run", "loop": true}, {"name": "Jump"}]},
        {"name": "Upper", "states": [{"name": "Rest"}, {"name": "Wave", "loop": true}]}]})";
    auto anim = Make(json);
    ASSERT_TRUE(anim);
    AnimatorTestDriver driver(*anim);
    anim->Update(0.3f);
    driver.TakeLog();

    // Without a time argument, Play on the state already running keeps its time, so 0.3 must
    // survive instead of going back to 0.
    EXPECT_TRUE(anim->Play("Run"));
    anim->Update(0.0f);
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.3f, 1e-6f);

    // The id here is the hash of the full path. A layer without a name in the JSON answers to
    // "Base Layer".
    EXPECT_TRUE(anim->Play(StringToHash("Base Layer.Run"), 0, 0.8f));
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.3f, 1e-6f);  // not yet applied
    anim->Update(0.0f);
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.8f, 1e-6f);
    EXPECT_THAT(driver.log(), IsEmpty());  // same state: only the time moves

    EXPECT_TRUE(anim->Play("Jump"));
    // Each layer holds its own pending Play, so this request does not replace the one for Jump on
    // layer 0. Both are applied by the same Update in layer order.
    EXPECT_TRUE(anim->Play("Wave"));  // found on layer 1
    anim->Update(0.0f);
    EXPECT_THAT(driver.TakeLog(), ElementsAre("exit Run", "enter Jump", "exit Upper.Rest", "enter Upper.Wave"));
    // Keeping the time applies only to the state already playing, so Jump starts at 0 and does not
    // inherit 0.8 from Run.
    EXPECT_FLOAT_EQ(anim->GetCurrentStateInfo(0).normalizedTime, 0.0f);

    EXPECT_FALSE(anim->Play("Wave", 0));
    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_FALSE(anim->Play("Run", 5));
    // NaN stands for a bad time here because minus infinity is the value of kKeepTime and has a
    // meaning of its own.
    EXPECT_FALSE(anim->Play("Run", 0, std::nanf("")));

    // A Play before the first evaluation replaces the default state.
    auto fresh = Make(json);
    AnimatorTestDriver freshDriver(*fresh);
    // Only layer 0 has a pending Play. Its default Run must never be entered, while layer 1 still
    // starts in its default Rest.
    fresh->Play("Jump", 0, 0.5f);
    fresh->Update(0.0f);
    EXPECT_THAT(freshDriver.log(), ElementsAre("enter Jump", "enter Upper.Rest"));
    EXPECT_FLOAT_EQ(fresh->GetCurrentStateInfo(0).normalizedTime, 0.5f);
}

TEST(AnimatorPlayback, EventsFireInOrderAcrossLoopsAndNotBeforeAPlayStart) {
    // The events of Loop are declared out of time order on purpose: they must fire by time. Event
    // times are in seconds, while Play and the state info use normalised time.
    auto anim = Make(R"({"layers": [{"states": [
        {"name": "Loop", "loop": true, "length": 2,
         "events": [{"time": 0.5, "function": "A", "int": 1}, {"time": 1.5, "function": "B", "float": 0.5},
                    {"time": 0, "function": "Z", "string": "z"}]},
        {"name": "Once", "events": [{"time": 0.2, "function": "P"}, {"time": 0.6, "function": "Q"}]}]}]})");
    ASSERT_TRUE(anim);
    AnimatorTestDriver driver(*anim);
    // A step of zero length still fires Z, because the start time itself counts as crossed on
    // entry.
    anim->Update(0.0f);
    EXPECT_THAT(driver.TakeLog(), ElementsAre("enter Loop", "event Z(z)"));
    anim->Update(0.6f);
    anim->Update(1.2f);  // 1.8 s
    EXPECT_THAT(driver.TakeLog(), ElementsAre("event A(1)", "event B(0.5)"));
    // From 1.8 s to 2.6 s the step crosses Z at 2.0 and A at 2.5. Z fires once at the wrap, not as
    // both the end of one loop and the start of the next.
    anim->Update(0.8f);  // wraps at 2 s
    EXPECT_THAT(driver.TakeLog(), ElementsAre("event Z(z)", "event A(1)"));
    // The crossings are B at 3.5, Z at 4, A at 4.5, B at 5.5, Z at 6 and A at 6.5. The final time
    // is 6.6 / 2 = 3.3 loops.
    anim->Update(4.0f);  // 2.6 s -> 6.6 s in one step
    EXPECT_THAT(driver.TakeLog(), ElementsAre("event B(0.5)", "event Z(z)", "event A(1)", "event B(0.5)",
                                              "event Z(z)", "event A(1)"));
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 3.3f, 1e-4f);

    // Starting at 0.4 skips P at 0.2. The next step reaches 0.8 and crosses Q at 0.6, and the last
    // one runs to 1.8 without repeating either, since Once does not loop.
    anim->Play("Once", 0, 0.4f);
    anim->Update(0.4f);
    anim->Update(1.0f);
    EXPECT_THAT(driver.TakeLog(), ElementsAre("exit Loop", "enter Once", "event Q"));
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 1.8f, 1e-5f);
}

TEST(AnimatorPlayback, LargeStepChainsThroughAStateEnteredAndLeftInOneFrame) {
    auto anim = Make(R"({"layers": [{"states": [
        {"name": "A", "length": 0.1}, {"name": "B", "length": 0.1, "events": [{"time": 0.05, "function": "Mid"}]},
        {"name": "C", "loop": true}],
      "transitions": [{"from": "A", "to": "B", "hasExitTime": true}, {"from": "B", "to": "C", "hasExitTime": true}]}]})");
    ASSERT_TRUE(anim);
    AnimatorTestDriver driver(*anim);
    driver.RecordUpdates(true);
    // A and B take 0.1 s each and C gets the remaining 0.05 s. B must still deliver its enter,
    // event and exit, but update notices are sent after the step, so only C receives one.
    anim->Update(0.25f);
    EXPECT_THAT(driver.log(),
                ElementsAre("enter A", "exit A", "enter B", "event Mid", "exit B", "enter C", "update C"));
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.05f, 1e-5f);
}

TEST(AnimatorPlayback, TransitionWithDurationEntersAtStartAndExitsAtEnd) {
    auto anim = Make(R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "Back", "type": "trigger"}],
      "layers": [{"states": [{"name": "A", "loop": true, "length": 2}, {"name": "B"}],
        "transitions": [
          {"from": "A", "to": "B", "duration": 0.2, "conditions": [{"mode": "If", "parameter": "Go"}]},
          {"from": "B", "to": "A", "conditions": [{"mode": "If", "parameter": "Back"}]}]}]})");
    ASSERT_TRUE(anim);
    AnimatorTestDriver driver(*anim);
    anim->Update(0.0f);
    driver.TakeLog();

    anim->SetTrigger("Go");
    // The transition has run 0.1 s of its 0.2 s, so A is still the current state and B the next.
    // Both advance: A by 0.1 / 2 = 0.05 and B by 0.1.
    anim->Update(0.1f);
    EXPECT_THAT(driver.TakeLog(), ElementsAre("enter B"));
    EXPECT_TRUE(anim->IsInTransition(0));
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("A"));
    EXPECT_TRUE(anim->GetNextStateInfo(0).IsName("B"));
    EXPECT_NEAR(anim->GetNextStateInfo(0).normalizedTime, 0.1f, 1e-5f);
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.05f, 1e-5f);

    // The first 0.1 s completes the transition and the last 0.05 s runs in B alone. B keeps the
    // time gathered while blending, so it stands at 0.1 + 0.15 = 0.25.
    anim->Update(0.15f);
    EXPECT_THAT(driver.TakeLog(), ElementsAre("exit A"));
    EXPECT_FALSE(anim->IsInTransition(0));
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.25f, 1e-5f);

    anim->SetTrigger("Back");  // instant: exit before enter
    anim->Update(0.0f);
    EXPECT_THAT(driver.TakeLog(), ElementsAre("exit B", "enter A"));

    // A Play during a transition ends it and balances the notices.
    anim->SetTrigger("Go");
    anim->Update(0.05f);
    // A is still the current state during the blend, so this Play ends the transition by leaving
    // B. A was never exited and must not be entered again.
    anim->Play("A");
    anim->Update(0.0f);
    EXPECT_THAT(driver.TakeLog(), ElementsAre("enter B", "exit B"));
    EXPECT_FALSE(anim->IsInTransition(0));
}

TEST(AnimatorPlayback, SpeedZeroFreezesAndNegativeMultiplierRunsBackwards) {
    auto anim = Make(R"({"parameters": [{"name": "Dir", "type": "float", "default": 1}],
      "layers": [{"states": [{"name": "Spin", "loop": true, "speedParameter": "Dir",
          "events": [{"time": 0.25, "function": "Tick"}, {"time": 0.75, "function": "Tock"}]}, {"name": "Done"}],
        "transitions": [{"from": "Spin", "to": "Done", "hasExitTime": true, "exitTime": 1}]}]})");
    ASSERT_TRUE(anim);
    AnimatorTestDriver driver(*anim);
    anim->Update(0.1f);
    driver.TakeLog();

    EXPECT_TRUE(anim->SetSpeed(0.0f));
    // Playback speed scales the step, so five seconds become zero and neither the time nor the
    // events move.
    anim->Update(5.0f);
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.1f, 1e-6f);
    EXPECT_THAT(driver.log(), IsEmpty());
    EXPECT_FALSE(anim->SetSpeed(-1.0f));
    // A rejected speed leaves the earlier one in force.
    EXPECT_FLOAT_EQ(anim->speed(), 0.0f);
    anim->SetSpeed(1.0f);

    anim->SetFloat("Dir", -1.0f);
    anim->Play("Spin", 0, 0.5f);
    anim->Update(0.0f);
    anim->Update(0.5f);  // 0.5 -> 0
    // At -0.25 the position inside the loop is 0.75, which is where Tock fires. The time is not
    // wrapped back into 0 to 1, so it ends at -0.5.
    anim->Update(0.5f);  // 0 -> -0.5, across the wrap backwards
    EXPECT_THAT(driver.TakeLog(), ElementsAre("event Tick", "event Tock"));
    AnimatorStateInfo info = anim->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Spin"));
    EXPECT_FLOAT_EQ(info.speedMultiplier, -1.0f);
    EXPECT_NEAR(info.normalizedTime, -0.5f, 1e-5f);

    anim->SetFloat("Dir", 2.0f);
    // At two units per second the 1.5 units up to the exit time take 0.75 s. The exit could not
    // open during the backward steps.
    anim->Update(1.0f);  // -0.5 -> 1 (exit time) after 0.75 s
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Done"));
}

// The event of On lies exactly at its end, where its exit time also opens. The event must be
// delivered before the exit, or code waiting for it would miss the end of the entry.
TEST(AnimatorPlayback, ViewEntersThroughOnAndLeavesThroughOff) {
    auto anim = Make(R"({"layers": [{"defaultState": "Hidden",
      "states": [{"name": "Hidden", "loop": true}, {"name": "On", "length": 0.3,
                  "events": [{"time": 0.3, "function": "OnCompleteEntryAnm"}]}, {"name": "Shown", "loop": true},
                 {"name": "Off", "length": 0.3}],
      "transitions": [{"from": "On", "to": "Shown", "hasExitTime": true}, {"from": "Off", "to": "Hidden", "hasExitTime": true}]}]})");
    ASSERT_TRUE(anim);
    AnimatorTestDriver driver(*anim);
    driver.Frames(1);
    anim->Play(StringToHash("On"));
    driver.Advance(0.5f);
    // Shown has no transitions of its own, so it holds until this Play. Off then returns to Hidden
    // by its exit time.
    anim->Play("Off");
    driver.Advance(0.5f);
    EXPECT_THAT(driver.log(), ElementsAre("enter Hidden", "exit Hidden", "enter On", "event OnCompleteEntryAnm", "exit On", "enter Shown",
                                          "exit Shown", "enter Off", "exit Off", "enter Hidden"));
    EXPECT_EQ(driver.Count("exit On"), 1);
}

TEST(AnimatorPlayback, LayersRunInOrderWithWeightsAndTheFirstTakesASharedTrigger) {
    auto anim = Make(R"({"parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [
        {"states": [{"name": "Idle"}, {"name": "Move"}],
         "transitions": [{"from": "Idle", "to": "Move", "conditions": [{"mode": "If", "parameter": "Go"}]}]},
        {"name": "Top", "weight": 0, "states": [{"name": "Idle"}, {"name": "Move"}],
         "transitions": [{"from": "Idle", "to": "Move", "conditions": [{"mode": "If", "parameter": "Go"}]}]}]})");
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->layerCount(), 2);
    EXPECT_EQ(anim->GetLayerIndex("Top"), 1);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 0.0f);
    // Values outside the range are clamped and still count as success; false is kept for a layer
    // that does not exist.
    EXPECT_TRUE(anim->SetLayerWeight(1, 1.5f));
    EXPECT_FLOAT_EQ(anim->GetLayerWeight(1), 1.0f);
    EXPECT_FALSE(anim->SetLayerWeight(2, 1.0f));

    anim->SetTrigger("Go");
    // Layer 0 runs first and consumes Go before layer 1 looks at it, so the second layer stays in
    // Idle although its transition has the same condition.
    anim->Update(0.0f);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Move");
    EXPECT_EQ(anim->GetCurrentStateName(1), "Idle");
    // No clip is named in the JSON, and the state's name is reported in its place.
    EXPECT_EQ(anim->GetCurrentClipName(1), "Idle");
    EXPECT_EQ(anim->GetCurrentStateInfo(1).fullPathHash, StateFullPathHash("Top", "Idle"));
}

// A state stays put while no condition of its transitions holds; each kind of change
// between two evaluations must still be seen by the next one.
TEST(AnimatorPlayback, ChangesBetweenEvaluationsReachTheNextOne) {
    const char* json = R"({"parameters": [{"name": "Run", "type": "bool"}, {"name": "Speed", "type": "float"},
        {"name": "Mode", "type": "int"}, {"name": "Hit", "type": "trigger"}],
      "layers": [{"states": [{"name": "Idle", "loop": true}, {"name": "Run"}, {"name": "Walk"}, {"name": "Side"},
                             {"name": "Hurt", "loop": true}, {"name": "Ready", "loop": true}],
        "transitions": [
          {"from": "Idle", "to": "Run", "conditions": [{"mode": "If", "parameter": "Run"}]},
          {"from": "Idle", "to": "Walk", "conditions": [{"mode": "Greater", "parameter": "Speed", "threshold": 0.5}]},
          {"from": "Idle", "to": "Side", "conditions": [{"mode": "Equals", "parameter": "Mode", "threshold": 2}]},
          {"from": "Ready", "to": "Run", "conditions": [{"mode": "IfNot", "parameter": "Run"}]},
          {"from": "AnyState", "to": "Hurt", "conditions": [{"mode": "If", "parameter": "Hit"}]}]}]})";
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture and must work
        // through the playback passed to them.
        void (*change)(AnimatorPlayback&);
        const char* state;
        // Whether Hit must still be set after the final Update, which tells a consumed trigger
        // from one left waiting.
        bool hitPending;
    };
    const Case cases[] = {
        {"bool", [](AnimatorPlayback& a) { a.SetBool("Run", true); }, "Run", false},
        {"float", [](AnimatorPlayback& a) { a.SetFloat("Speed", 0.75f); }, "Walk", false},
        {"float below, then above",
         [](AnimatorPlayback& a) {
             a.SetFloat("Speed", 0.25f);
             a.Update(0.1f);
             // Greater is strict, so 0.5 against a threshold of 0.5 does not fire. Setting the
             // same value again changes nothing, and the later move to 0.5001 must still be
             // noticed.
             a.SetFloat("Speed", 0.5f);
             a.Update(0.1f);
             a.SetFloat("Speed", 0.5f);
             a.Update(0.1f);
             a.SetFloat("Speed", 0.5001f);
         },
         "Walk", false},
        {"int", [](AnimatorPlayback& a) { a.SetInteger("Mode", 2); }, "Side", false},
        {"trigger", [](AnimatorPlayback& a) { a.SetTrigger("Hit"); }, "Hurt", false},
        {"trigger set and reset", [](AnimatorPlayback& a) { a.SetTrigger("Hit"); a.ResetTrigger("Hit"); }, "Idle", false},
        {"bool set and reset", [](AnimatorPlayback& a) { a.SetBool("Run", true); a.SetBool("Run", false); }, "Idle", false},
        // Ready's own transition holds from the start.
        {"play", [](AnimatorPlayback& a) { a.Play("Ready"); }, "Run", false},
        // In Hurt the any-state transition skips its own target and leaves the trigger;
        // out of Hurt it takes it again.
        {"play out of an any-state target",
         [](AnimatorPlayback& a) {
             a.SetTrigger("Hit");
             a.Update(0.1f);
             a.SetTrigger("Hit");
             // These updates let Hurt settle with Hit still set. After that only the state changes
             // and no parameter does, so a result remembered for Hurt must not be reused for Idle.
             for (int i = 0; i < 3; ++i) a.Update(0.1f);
             a.Play("Idle");
         },
         "Hurt", false},
        {"trigger waiting in its own target",
         [](AnimatorPlayback& a) {
             a.SetTrigger("Hit");
             a.Update(0.1f);
             a.SetTrigger("Hit");
         },
         "Hurt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto anim = Make(json);
        ASSERT_TRUE(anim);
        // The layer remembers that nothing could fire from a state at a given parameter version.
        // Several idle updates put it in that condition first, so the change is tested against a
        // remembered result and not a fresh evaluation.
        for (int i = 0; i < 5; ++i) anim->Update(0.1f);
        ASSERT_EQ(anim->GetCurrentStateName(0), "Idle");
        c.change(*anim);
        // A single step has to be enough. In the case that plays Idle, it applies the Play and
        // then takes Hit back to Hurt within this one call.
        anim->Update(0.1f);
        EXPECT_EQ(anim->GetCurrentStateName(0), std::string_view(c.state));
        EXPECT_EQ(anim->GetBool("Hit"), c.hitPending);
    }
}

// Re-enters Update, plays a state and removes itself from inside its callbacks.
struct MeddlingListener : IAnimatorListener {
    AnimatorPlayback* anim = nullptr;
    int exits = 0;
    void OnStateExit(const AnimatorStateNotice& n) override {
        ++exits;
        anim->Update(10.0f);  // ignored
        // The Play is only queued here. It must survive the rest of the running Update and take
        // effect in the next one.
        if (n.IsName("A")) anim->Play("B");
        // Removal happens while notices are being delivered, so the dispatch must cope with its
        // list changing. It also limits this listener to one exit.
        anim->RemoveListener(this);
    }
};

TEST(AnimatorPlayback, ListenersAndConditionCyclesCannotBreakAnUpdate) {
    auto anim = Make(R"({"parameters": [{"name": "Flip", "type": "bool", "default": true}],
      "layers": [{"states": [{"name": "A", "loop": true}, {"name": "B", "loop": true}],
        "transitions": [
          {"from": "A", "to": "B", "conditions": [{"mode": "If", "parameter": "Flip"}]},
          {"from": "B", "to": "A", "conditions": [{"mode": "If", "parameter": "Flip"}]}]}]})");
    ASSERT_TRUE(anim);
    MeddlingListener meddler;
    // The callback uses this pointer without a check, so it must be set before the first Update
    // can send a notice.
    meddler.anim = anim.get();
    AnimatorTestDriver driver(*anim);
    anim->AddListener(&meddler);
    anim->Update(0.5f);
    EXPECT_EQ(meddler.exits, 1);
    // With Flip true, A and B lead to each other without end. After 16 switches the chain stops,
    // an even number that ends back in A, and the untouched 0.5 s is then played there.
    EXPECT_EQ(driver.Count("exit A") + driver.Count("exit B"), 16);  // bounded chain without time passing
    EXPECT_NEAR(anim->GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-6f);

    // With both transitions closed, only the queued Play can move the layer from A to B.
    anim->SetBool("Flip", false);
    driver.TakeLog();
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("A"));
    anim->Update(0.0f);  // the Play queued by the listener
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("B"));
}

}  // namespace
}  // namespace engine
