// Animator controller: the data of an animation state machine, read from JSON.
//
// {
//   "name": "ViewAnimator",
//   "parameters": [{"name": "Show", "type": "trigger"},            // float|int|bool|trigger
//                  {"name": "Speed", "type": "float", "default": 1}],
//   "layers": [{
//     "name": "Base Layer",          // optional on layer 0 (defaults to "Base Layer")
//     "weight": 1,                   // optional, default 1; index = position in the array
//     "defaultState": "Hidden",      // optional, default: the first state
//     "states": [{"name": "On", "length": 0.5, "loop": false, "speed": 1,
//                 "speedParameter": "Speed", "tag": "Busy", "clip": "On",
//                 "events": [{"time": 0.25, "function": "PlaySound", "int": 3}],
//                 "behaviours": [{"type": "Marker", "fields": {"_newState": 1}}]}],
//     "transitions": [{"from": "Hidden" | "AnyState", "to": "On",
//                      "conditions": [{"mode": "If", "parameter": "Show"},
//                                     {"mode": "Greater", "parameter": "Speed", "threshold": 0.5}],
//                      "hasExitTime": false, "exitTime": 1, "duration": 0,
//                      "fixedDuration": true, "offset": 0, "canTransitionToSelf": false}]
//   }]
// }
//
// State fields beyond "name" are optional: length 1 s, no loop, speed 1, no multiplier,
// no tag, clip = the state name ("" for a state without a clip), no events, no
// behaviours (state_machine_behaviour.h; "fields" is optional).
// Event "time" is in seconds into the state (0..length); at most one of "int",
// "float", "string" gives its argument. Condition modes: If/IfNot (bool, trigger),
// Greater/Less (int, float), Equals/NotEqual (int). "exitTime" is normalised;
// "duration" is in seconds when "fixedDuration" (default) and else a fraction of the
// source state's length; "offset" is the destination's normalised start time.
// Unknown fields, names and types are load errors.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    std::int32_t id = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;  // bool and trigger
};

enum class AnimationEventArgType { None, Int, Float, String };

struct AnimationEvent {
    float time = 0.0f;  // seconds into the state
    std::string function;
    AnimationEventArgType argType = AnimationEventArgType::None;
    int intArg = 0;
    float floatArg = 0.0f;
    std::string stringArg;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0;  // index into AnimatorController::parameters()
    double threshold = 0.0;
};

struct AnimatorTransition {
    int to = 0;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised
    float duration = 0.0f;
    bool fixedDuration = true;  // duration in seconds, else in source lengths
    float offset = 0.0f;
    bool canTransitionToSelf = false;  // any-state transitions only
};

// A per-state behaviour as the data names it: its registered type and its fields
// (a JSON object's text).
struct AnimatorStateBehaviour {
    std::string type;
    std::string fields;
};

struct AnimatorState {
    std::string name;
    std::string clip;
    std::int32_t shortNameHash = 0;
    std::int32_t fullPathHash = 0;
    float length = 1.0f;  // seconds, > 0
    bool loop = false;
    float speed = 1.0f;
    int speedParameter = -1;  // float parameter index multiplying speed, -1 = none
    std::string tag;
    std::int32_t tagHash = 0;
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorStateBehaviour> behaviours;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // tried before the state's own

    // Index of the state whose short or full-path id is `hash`, or -1.
    int FindState(std::int32_t hash) const;
};

class AnimatorController {
public:
    // Each returns nullopt and a message in `error` on failure; none throws.
    static std::optional<AnimatorController> Parse(std::string_view jsonText, std::string& error);
    static std::optional<AnimatorController> FromJson(const nlohmann::json& j, std::string& error);
    static std::optional<AnimatorController> LoadFile(const std::string& path, std::string& error);

    const std::string& name() const { return _name; }
    const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
    const std::vector<AnimatorLayer>& layers() const { return _layers; }

    int FindParameter(std::int32_t id) const;    // index or -1
    int FindLayer(std::string_view name) const;  // index or -1

private:
    friend class AnimatorControllerReader;
    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorLayer> _layers;
};

}  // namespace engine
