// Walks the authored controllers of the character model: every state the
// player's logic waits on must reach its end or be left on its own once the logic
// has asked for it, or a state of the player would wait forever.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_playback.h"
#include "engine/anim/animator_test_driver.h"
#include "foundation/symbol_anim.h"

namespace {

// Reads the controllers from the source tree: "Pom" becomes assets/Game/Anim/Player/Pom.json under
// POM_SOURCE_DIR.
std::string ControllerFile(const std::string& name) {
    return std::string(POM_SOURCE_DIR) + "/assets/Game/Anim/Player/" + name + ".json";
}

// One wait of the player's logic: the request it makes and the state it then waits on. `layer`
// matters only for waits on a state's end, because an exit is found by the state's name in the
// driver's counts.
struct WaitCase {
    const char* controller;
    const char* waitedState;  // as the driver names it ("Layer.State" off the base layer)
    // Sets the parameters the logic writes before it waits.
    std::function<void(engine::AnimatorPlayback&)> ask;
    // The logic waits for the state's exit; otherwise for its end (normalized time 1).
    bool waitsForExit;
    int layer;
};

using P = Symbol::Anim::Pom::Param;

void Trigger(engine::AnimatorPlayback& a, std::int32_t id) { a.SetTrigger(id); }

// A state or a request may appear in several rows: RunStart must be left after either start pose,
// and one PoleDanceOn request must lead out of both Ground2 and GroundOff. The dead2 row updates
// the playback between StateID 15 and 16, so the controller sees both values and not just the
// last. The hetari row asks for nothing, as its state must play unasked.
const WaitCase kCases[] = {
    {"Pom", "RunStart", [](auto& a) { Trigger(a, P::StartPoseNiou); }, true, 0},
    {"Pom", "RunStart", [](auto& a) { Trigger(a, P::StartPoseNiouChange); }, true, 0},
    {"Pom", "WallUp", [](auto& a) { Trigger(a, P::WallUp); a.SetInteger(P::StateID, 1); }, true, 0},
    {"Pom", "Ground2", [](auto& a) { a.SetInteger(P::StateID, 1); Trigger(a, P::PoleDanceOn); }, true, 0},
    {"Pom", "GroundOff", [](auto& a) { a.SetInteger(P::StateID, 1); Trigger(a, P::PoleDanceOn); }, true, 0},
    {"Pom", "FitCrash", [](auto& a) { Trigger(a, P::FitCrash); }, true, 0},
    {"Pom", "battle_charge_on",
     [](auto& a) { a.SetInteger(P::StateID, 24); Trigger(a, P::StartChanceAttackIdle); a.SetInteger(P::SubStateID, 1); },
     true, 0},
    {"Pom", "battle_attack_on",
     [](auto& a) { a.SetInteger(P::StateID, 24); Trigger(a, P::StartChanceAttackIdle); a.SetInteger(P::SubStateID, 2); },
     true, 0},
    {"Pom", "dead2", [](auto& a) { a.SetInteger(P::StateID, 15); a.Update(0.1f); a.SetInteger(P::StateID, 16); }, false, 0},
    {"Pom", "dash_on", [](auto& a) { a.SetBool(P::DashOn, true); }, false, 0},
    {"Pom", "KedamaShot.BallShotOff", [](auto& a) { Trigger(a, P::BallShot); }, false, 1},
    {"Pom", "KedamaShot.PomJTemplatefuwa_ball_shot_off",
     [](auto& a) { a.SetInteger(P::StateID, 22); Trigger(a, P::BallShot); }, false, 1},
    {"PomNormalBodyAnmForChangeButton", "pose_niou_change",
     [](auto& a) { a.Play(Symbol::Anim::PomNormalBodyAnmForChangeButton::State::pose_niou_fade, 0, 0.0f); }, true, 0},
    {"PomButtonAnm", "startbuttonChange",
     [](auto& a) { a.Play(Symbol::Anim::PomButtonAnm::State::startbuttonChange, 0, 0.0f); }, true, 0},
    {"PomDeadHetaAnm", "hetari", [](auto&) {}, false, 0},
};

TEST(PomAnimatorControllersTest, EveryWaitedStateEndsOrIsLeft) {
    for (const WaitCase& c : kCases) {
        SCOPED_TRACE(std::string(c.controller) + " " + c.waitedState);
        std::string error;
        auto controller = engine::AnimatorController::LoadFile(ControllerFile(c.controller), error);
        // A controller that does not load ends the whole test, so the rows after it are not run.
        ASSERT_TRUE(controller.has_value()) << error;
        engine::AnimatorPlayback playback(*controller);
        engine::AnimatorTestDriver driver(playback);
        driver.Frames(2);  // the default states
        c.ask(playback);
        // Builds the driver's key for the notice, such as "exit RunStart" or "enter
        // KedamaShot.BallShotOff".
        const std::string target = c.waitsForExit ? std::string("exit ") + c.waitedState
                                                  : std::string("enter ") + c.waitedState;
        bool reached = false;
        // 600 frames stand for the 10 s of the failure message, at 60 frames a second.
        for (int frame = 0; frame < 600 && !reached; ++frame) {
            driver.Frames(1);
            if (c.waitsForExit) {
                // The driver's count also catches a state that was entered and left between two
                // checks.
                reached = driver.Count(target) > 0;
            } else {
                const engine::AnimatorStateInfo info = playback.GetCurrentStateInfo(c.layer);
                const std::string name(playback.GetCurrentStateName(c.layer));
                // Drops the layer prefix, so "KedamaShot.BallShotOff" becomes "BallShotOff".
                // Without a dot, find returns npos, and npos + 1 wraps to 0, which keeps "dead2"
                // whole.
                const std::string shortName = std::string(c.waitedState).substr(std::string(c.waitedState).find('.') + 1);
                // All three must hold in one frame: the state was entered, it is still the current
                // one, and it has played to its end. Time alone could pass on the state that was
                // running before the request.
                reached = driver.Count(target) > 0 && name == shortName && info.normalizedTime >= 1.0f;
            }
        }
        EXPECT_TRUE(reached) << "within 10 s";
    }
}

// The ids the code uses are the ones the controller holds.
TEST(PomAnimatorControllersTest, StateIdParameterHasTheFixedId) {
    EXPECT_EQ(Symbol::Anim::Pom::Param::StateID, 1106997947);
    std::string error;
    auto controller = engine::AnimatorController::LoadFile(ControllerFile("Pom"), error);
    ASSERT_TRUE(controller.has_value()) << error;
    for (std::int32_t id : {P::StateID, P::SubStateID, P::JumpType, P::JumpOn, P::DashOn, P::FuwaStamina, P::NormalRate,
                            P::TakibiRate, P::MizutamariRate, P::BiliBiliRate, P::StartPoseNiou, P::StartPoseNiouChange}) {
        // An index of 0 or more means the controller has the parameter. The id is printed because
        // the loop gives no other hint of which one failed.
        EXPECT_GE(controller->FindParameter(id), 0) << id;
    }
    // The constant must equal the layer's index in the controller, so reordering the layers there
    // fails here.
    EXPECT_EQ(controller->FindLayer("KedamaShot"), Symbol::Anim::Pom::Layer::KedamaShot);
}

}  // namespace
