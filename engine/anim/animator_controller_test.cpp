/*
 * Exercises the loading of AnimatorController with one good document and many broken ones.
 * ValidController() builds the good JSON; the first test loads it and checks that names were
 * turned into indices, ids and per-state lists. The second test spoils a new copy for each case
 * and looks for a fragment of the expected message in the error. The last one goes through Parse
 * and LoadFile, which start from text and from a path.
 */
#include "engine/anim/animator_controller.h"

#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/animator_ids.h"

namespace engine {
namespace {

using json = nlohmann::json;

// The edits in ReportsLoadErrors reach into this document by position, so reordering its arrays
// breaks them: the parameters are 0 Shot, 1 Dash, 2 StateID, 3 Rate, and layer 0's transitions are
// 0 Idle to Shot, 1 Shot to Idle, 2 AnyState to Idle. The events of Shot are listed out of time
// order so that the sorting shows.
json ValidController() {
    return json::parse(R"({
      "name": "Sample",
      "parameters": [
        {"name": "Shot", "type": "trigger"},
        {"name": "Dash", "type": "bool", "default": true},
        {"name": "StateID", "type": "int", "default": 3},
        {"name": "Rate", "type": "float", "default": 0.5}
      ],
      "layers": [
        {"defaultState": "Idle",
         "states": [
           {"name": "Shot", "length": 0.5, "tag": "Attack",
            "events": [{"time": 0.4, "function": "Late"}, {"time": 0.1, "function": "Early", "int": 2}]},
           {"name": "Idle", "loop": true, "speedParameter": "Rate", "clip": ""}
         ],
         "transitions": [
           {"from": "Idle", "to": "Shot", "conditions": [{"mode": "If", "parameter": "Shot"}]},
           {"from": "Shot", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.5, "fixedDuration": false},
           {"from": "AnyState", "to": "Idle", "conditions": [{"mode": "Equals", "parameter": "StateID", "threshold": 0}]}
         ]},
        {"name": "PowerUpLayer", "weight": 0,
         "states": [{"name": "EnablePowerUp"}, {"name": "DisablePowerUp"}]}
      ]
    })");
}

TEST(AnimatorController, LoadsLayersStatesAndIds) {
    std::string error;
    auto c = AnimatorController::FromJson(ValidController(), error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->name(), "Sample");
    ASSERT_EQ(c->layers().size(), 2u);
    const AnimatorLayer& base = c->layers()[0];
    EXPECT_EQ(base.name, "Base Layer");
    EXPECT_FLOAT_EQ(base.defaultWeight, 1.0f);
    // Idle is second in the array; 0 here would mean that the name was ignored and the first state
    // taken.
    EXPECT_EQ(base.defaultState, 1);
    EXPECT_EQ(base.FindState(StringToHash("Base Layer.Shot")), 0);
    EXPECT_EQ(base.FindState(StringToHash("Shot")), 0);
    // The id as a literal, so that a change inside StringToHash can't go unnoticed by affecting
    // both sides of the comparison. animator_ids_test.cpp lists the same number for "Base
    // Layer.Shot".
    EXPECT_EQ(base.FindState(575307223), 0);
    EXPECT_EQ(base.states[1].fullPathHash, 1432961145);
    EXPECT_EQ(base.states[0].tagHash, StringToHash("Attack"));
    // Shot gives no clip and gets its own name, while the explicit empty clip of Idle is kept and
    // marks a state without one.
    EXPECT_EQ(base.states[0].clip, "Shot");
    EXPECT_EQ(base.states[1].clip, "");
    ASSERT_EQ(base.states[0].events.size(), 2u);
    EXPECT_EQ(base.states[0].events[0].function, "Early");  // sorted by time
    EXPECT_EQ(base.states[0].events[0].argType, AnimationEventArgType::Int);
    // The layer's three JSON transitions are split by source: one under Shot, one under Idle and
    // the AnyState one in anyStateTransitions.
    EXPECT_EQ(base.states[0].transitions.size(), 1u);
    EXPECT_FALSE(base.states[0].transitions[0].fixedDuration);
    EXPECT_EQ(base.anyStateTransitions.size(), 1u);
    EXPECT_EQ(c->layers()[1].states[0].fullPathHash, 195334889);
    EXPECT_EQ(c->layers()[1].states[1].fullPathHash, 244397897);
    EXPECT_FLOAT_EQ(c->layers()[1].defaultWeight, 0.0f);
    EXPECT_EQ(c->FindLayer("PowerUpLayer"), 1);
    int stateId = c->FindParameter(1106997947);
    // Fatal on failure, because -1 would index parameters() out of range in the next check.
    ASSERT_GE(stateId, 0);
    EXPECT_EQ(c->parameters()[stateId].defaultInt, 3);
}

TEST(AnimatorController, ReportsLoadErrors) {
    // One broken document: `edit` changes a valid controller in place, and `message` is a part of
    // the expected error, so the wording around it may change freely.
    struct Case {
        const char* label;
        std::function<void(json&)> edit;
        const char* message;
    };
    // Several edits rely on what the document already holds. events[1] has an "int", so adding a
    // "string" makes two arguments; the time 0.6 lies past Shot's length of 0.5; transition 0 has
    // no exit time, so emptying its conditions leaves nothing that could start it.
    const Case cases[] = {
        {"root", [](json& j) { j = json::array(); }, "must be an object"},
        {"no layers", [](json& j) { j["layers"] = json::array(); }, "non-empty 'layers'"},
        {"unknown to", [](json& j) { j["layers"][0]["transitions"][0]["to"] = "Jump"; }, "unknown state 'Jump'"},
        {"unknown from", [](json& j) { j["layers"][0]["transitions"][1]["from"] = "Run"; }, "unknown state 'Run'"},
        {"unknown condition parameter",
         [](json& j) { j["layers"][0]["transitions"][0]["conditions"][0]["parameter"] = "Fire"; },
         "unknown parameter 'Fire'"},
        {"unknown mode", [](json& j) { j["layers"][0]["transitions"][0]["conditions"][0]["mode"] = "Maybe"; },
         "unknown mode"},
        {"If on int", [](json& j) { j["layers"][0]["transitions"][0]["conditions"][0]["parameter"] = "StateID"; },
         "needs a bool or trigger"},
        {"Greater on bool",
         [](json& j) {
             // Replaces the whole condition and includes a threshold, which leaves the bool
             // parameter as the fault to report. The nested pairs become a JSON object because
             // each inner list starts with a string.
             j["layers"][0]["transitions"][0]["conditions"][0] = {{"mode", "Greater"}, {"parameter", "Dash"}, {"threshold", 1}};
         },
         "needs an int or float"},
        {"Equals on float", [](json& j) { j["layers"][0]["transitions"][2]["conditions"][0]["parameter"] = "Rate"; },
         "needs an int"},
        {"Equals fractional", [](json& j) { j["layers"][0]["transitions"][2]["conditions"][0]["threshold"] = 0.5; },
         "integer 'threshold'"},
        {"missing threshold", [](json& j) { j["layers"][0]["transitions"][2]["conditions"][0].erase("threshold"); },
         "integer 'threshold'"},
        {"no condition, no exit time", [](json& j) { j["layers"][0]["transitions"][0]["conditions"] = json::array(); },
         "needs conditions or an exit time"},
        {"exit time typo", [](json& j) { j["layers"][0]["transitions"][1]["exitTim"] = 1; }, "unknown field 'exitTim'"},
        {"negative duration", [](json& j) { j["layers"][0]["transitions"][1]["duration"] = -1; }, "duration"},
        {"bad type of hasExitTime", [](json& j) { j["layers"][0]["transitions"][1]["hasExitTime"] = 1; },
         "'hasExitTime' must be a bool"},
        {"unknown parameter type", [](json& j) { j["parameters"][0]["type"] = "vector"; }, "unknown type 'vector'"},
        {"int default not integer", [](json& j) { j["parameters"][2]["default"] = 1.5; }, "default must be an integer"},
        {"bool default number", [](json& j) { j["parameters"][1]["default"] = 1; }, "default must be a bool"},
        {"duplicate parameter", [](json& j) { j["parameters"][1]["name"] = "Shot"; }, "declared twice"},
        {"duplicate state", [](json& j) { j["layers"][0]["states"][1]["name"] = "Shot"; }, "declared twice"},
        {"unknown speed parameter", [](json& j) { j["layers"][0]["states"][1]["speedParameter"] = "Nope"; },
         "unknown parameter 'Nope'"},
        {"speed parameter not float", [](json& j) { j["layers"][0]["states"][1]["speedParameter"] = "StateID"; },
         "must be a float"},
        {"zero length", [](json& j) { j["layers"][0]["states"][0]["length"] = 0; }, "length must be positive"},
        {"length as text", [](json& j) { j["layers"][0]["states"][0]["length"] = "1"; }, "'length' must be a finite number"},
        {"event after end", [](json& j) { j["layers"][0]["states"][0]["events"][0]["time"] = 0.6; }, "outside"},
        {"event two args", [](json& j) { j["layers"][0]["states"][0]["events"][1]["string"] = "x"; }, "at most one"},
        {"event without function", [](json& j) { j["layers"][0]["states"][0]["events"][0].erase("function"); },
         "'function'"},
        {"unknown default state", [](json& j) { j["layers"][0]["defaultState"] = "Run"; }, "unknown default state"},
        {"unnamed second layer", [](json& j) { j["layers"][1].erase("name"); }, "non-empty string 'name'"},
        {"weight above 1", [](json& j) { j["layers"][1]["weight"] = 2; }, "weight"},
        {"empty layer", [](json& j) { j["layers"][1]["states"] = json::array(); }, "non-empty 'states'"},
        {"self flag outside AnyState", [](json& j) { j["layers"][0]["transitions"][0]["canTransitionToSelf"] = true; },
         "AnyState only"},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so that no edit carries over into the next.
        json j = ValidController();
        c.edit(j);
        std::string error;
        // Non-fatal checks let the remaining cases run, and the label tells which one failed.
        EXPECT_FALSE(AnimatorController::FromJson(j, error)) << c.label;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.label << " -> " << error;
    }
}

TEST(AnimatorController, ReportsUnreadableText) {
    std::string error;
    EXPECT_FALSE(AnimatorController::Parse("{\"layers\": [", error));
    EXPECT_NE(error.find("malformed"), std::string::npos);
    EXPECT_FALSE(AnimatorController::LoadFile("/nonexistent/Unknown.controller.json", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    // The good document as text shows that Parse fails above because of its input. Success is
    // judged by the return value, since `error` was already written to by the earlier calls.
    ASSERT_TRUE(AnimatorController::Parse(ValidController().dump(), error)) << error;
}

}  // namespace
}  // namespace engine
