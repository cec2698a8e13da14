/*
 * Turns JSON text into an AnimatorController, or into no controller and one error message saying
 * where reading stopped. Control runs from LoadFile to Parse to FromJson, which drives a reader
 * that fills the controller in a fixed order: parameters, then the states of the layers, then the
 * transitions. The order matters because names in the JSON become indices into vectors filled by
 * an earlier step, so those vectors must keep their order afterwards. The readers return false on
 * failure and their callers pass it straight up, so nothing after the first bad entry is read.
 * Lookups on a finished controller are linear searches that give -1 when nothing matches.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_event_names.h"
#include "engine/anim/animator_ids.h"
#include "engine/core/json_depth.h"

namespace engine {

using json = nlohmann::json;

// Accepts either the hash of the bare state name or the one built from layer and state name. The
// first match in declaration order wins; -1 means the layer has no such state.
int AnimatorLayer::FindState(std::int32_t hash) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

// A controller read from JSON has at most one match, because the reader refuses two parameters
// with the same id.
int AnimatorController::FindParameter(std::int32_t id) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].id == id) return static_cast<int>(i);
    return -1;
}

// Also used by the reader while layers are still being added, to refuse a name that an earlier
// layer has taken.
int AnimatorController::FindLayer(std::string_view name) const {
    for (std::size_t i = 0; i < _layers.size(); ++i)
        if (_layers[i].name == name) return static_cast<int>(i);
    return -1;
}

// Reads one controller; every check records the first failure with its location.
class AnimatorControllerReader {
public:
    // Keeps a reference to the caller's string, which must outlive the reader.
    explicit AnimatorControllerReader(std::string& error) : _error(error) {}

    // Fills `out` as it goes, so after a false return it may hold some parameters and layers but
    // not others; the caller must drop it, as FromJson does.
    bool Read(const json& root, AnimatorController& out) {
        if (!root.is_object()) return Fail("controller", "must be an object");
        // Unknown fields are refused so that a misspelled optional one is reported instead of
        // quietly leaving its default in place.
        if (!Keys(root, "controller", {"name", "parameters", "layers"})) return false;
        if (!String(root, "name", "controller", out._name)) return false;

        // Parameters come before layers because speed parameters and conditions are looked up in
        // them by name. Leaving the field out is valid and gives a controller without parameters.
        if (auto it = root.find("parameters"); it != root.end()) {
            if (!it->is_array()) return Fail("controller", "'parameters' must be an array");
            for (const auto& p : *it)
                if (!Parameter(p, out)) return false;
        }

        auto layers = root.find("layers");
        if (layers == root.end() || !layers->is_array() || layers->empty())
            return Fail("controller", "needs a non-empty 'layers' array");
        // States first, so transitions may name states declared after them.
        for (const auto& l : *layers)
            if (!LayerStates(l, out)) return false;
        // LayerStates has appended one layer per JSON entry, so entry i and out._layers[i] are the
        // same layer. No layer is added in this pass, which keeps the reference handed to
        // LayerTransitions valid.
        for (std::size_t i = 0; i < layers->size(); ++i)
            if (!LayerTransitions((*layers)[i], out, out._layers[i])) return false;
        return true;
    }

private:
    std::string& _error;

    // Returns false in all cases, so a check can record its message and leave in one statement. A
    // second call would overwrite the first message, which is why callers stop at the first false.
    bool Fail(const std::string& where, const std::string& what) {
        _error = where + ": " + what;
        return false;
    }

    // Each reader passes its own list of fields. A newly supported field must be added to that
    // list too, or files that use it are refused here before it is read.
    bool Keys(const json& obj, const std::string& where, std::initializer_list<std::string_view> allowed) {
        for (const auto& [key, value] : obj.items()) {
            (void)value;
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                return Fail(where, "unknown field '" + key + "'");
        }
        return true;
    }

    // Optional fields: absent keeps `out`.
    bool String(const json& obj, const char* key, const std::string& where, std::string& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_string()) return Fail(where, std::string("'") + key + "' must be a string");
        out = it->get<std::string>();
        return true;
    }
    // Only true and false are accepted; 0, 1 or the string "true" is an error, not a conversion.
    bool Bool(const json& obj, const char* key, const std::string& where, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_boolean()) return Fail(where, std::string("'") + key + "' must be a bool");
        out = it->get<bool>();
        return true;
    }
    bool Number(const json& obj, const char* key, const std::string& where, float& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        // JSON integers count as numbers, so 1 and 1.0 are read alike.
        if (!it->is_number() || !std::isfinite(it->get<double>()))
            return Fail(where, std::string("'") + key + "' must be a finite number");
        out = it->get<float>();
        return true;
    }
    // Unlike the optional readers above, this one fails when the field is absent, and it leaves
    // `out` untouched on failure.
    bool RequiredName(const json& obj, const std::string& where, std::string& out) {
        auto it = obj.find("name");
        if (it == obj.end() || !it->is_string() || it->get<std::string>().empty())
            return Fail(where, "needs a non-empty string 'name'");
        out = it->get<std::string>();
        return true;
    }

    bool Parameter(const json& p, AnimatorController& out) {
        // Until the name is known the entry is located by position. Accepted parameters are
        // counted, and a failure ends the reading, so the count equals the position: the third
        // entry is "parameter 2".
        std::string where = "parameter " + std::to_string(out._parameters.size());
        if (!p.is_object()) return Fail(where, "must be an object");
        if (!Keys(p, where, {"name", "type", "default"})) return false;
        AnimatorParameter param;
        if (!RequiredName(p, where, param.name)) return false;
        where = "parameter '" + param.name + "'";
        param.id = StringToHash(param.name);
        // Ids are hashes of names, and FindParameter searches by id alone, so two names sharing
        // one hash could not be told apart later. The name is compared first because equal names
        // also have equal ids and would otherwise be reported as a collision.
        for (const auto& other : out._parameters) {
            if (other.name == param.name) return Fail(where, "declared twice");
            if (other.id == param.id) return Fail(where, "id collides with '" + other.name + "'");
        }
        auto type = p.find("type");
        if (type == p.end() || !type->is_string()) return Fail(where, "needs a string 'type'");
        const std::string t = type->get<std::string>();
        if (t == "float") param.type = AnimatorParameterType::Float;
        else if (t == "int") param.type = AnimatorParameterType::Int;
        else if (t == "bool") param.type = AnimatorParameterType::Bool;
        else if (t == "trigger") param.type = AnimatorParameterType::Trigger;
        else return Fail(where, "unknown type '" + t + "'");

        // The declared type decides which default field is set and which JSON type is allowed: 1
        // suits a float or an int, 1.0 only a float, and a trigger takes true or false like a
        // bool. Without the field, AnimatorParameter's own initial values stay.
        if (auto d = p.find("default"); d != p.end()) {
            switch (param.type) {
            case AnimatorParameterType::Float:
                if (!d->is_number() || !std::isfinite(d->get<double>()))
                    return Fail(where, "default must be a number");
                param.defaultFloat = d->get<float>();
                break;
            case AnimatorParameterType::Int:
                if (!d->is_number_integer()) return Fail(where, "default must be an integer");
                param.defaultInt = d->get<int>();
                break;
            case AnimatorParameterType::Bool:
            case AnimatorParameterType::Trigger:
                if (!d->is_boolean()) return Fail(where, "default must be a bool");
                param.defaultBool = d->get<bool>();
                break;
            }
        }
        out._parameters.push_back(std::move(param));
        return true;
    }

    // Compares names, not hashes, so an unknown name cannot resolve to a parameter that merely
    // shares its hash. The index returned is stored in states and conditions.
    int ParameterByName(const AnimatorController& c, const std::string& name) {
        for (std::size_t i = 0; i < c._parameters.size(); ++i)
            if (c._parameters[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // Builds the layer in a local and appends it only once all its states are accepted.
    // "transitions" is allowed as a field here but left for LayerTransitions.
    bool LayerStates(const json& l, AnimatorController& out) {
        const std::size_t index = out._layers.size();
        std::string where = "layer " + std::to_string(index);
        if (!l.is_object()) return Fail(where, "must be an object");
        if (!Keys(l, where, {"name", "weight", "defaultState", "states", "transitions"})) return false;
        AnimatorLayer layer;
        // Only the first layer may go unnamed, and then it gets kBaseLayerName. A name that is
        // present but empty still fails, even there.
        if (index == 0 && !l.contains("name")) layer.name = std::string(kBaseLayerName);
        else if (!RequiredName(l, where, layer.name)) return false;
        where = "layer '" + layer.name + "'";
        // Catches a clash with the implied name as well: a later layer called kBaseLayerName is
        // refused when the first one was left unnamed.
        if (out.FindLayer(layer.name) >= 0) return Fail(where, "declared twice");
        if (!Number(l, "weight", where, layer.defaultWeight)) return false;
        // Both ends are allowed, so 0 and 1 are valid weights.
        if (layer.defaultWeight < 0.0f || layer.defaultWeight > 1.0f) return Fail(where, "weight must lie in [0, 1]");

        auto states = l.find("states");
        if (states == l.end() || !states->is_array() || states->empty())
            return Fail(where, "needs a non-empty 'states' array");
        for (const auto& s : *states)
            if (!State(s, out, layer, where)) return false;

        // Looked up after the whole 'states' array is read, so any state of the layer may be the
        // default. Without the field, AnimatorLayer's own initial value stays.
        if (auto d = l.find("defaultState"); d != l.end()) {
            if (!d->is_string()) return Fail(where, "'defaultState' must be a string");
            layer.defaultState = StateByName(layer, d->get<std::string>());
            if (layer.defaultState < 0) return Fail(where, "unknown default state '" + d->get<std::string>() + "'");
        }
        out._layers.push_back(std::move(layer));
        return true;
    }

    // Searches one layer only. Transitions and default states therefore cannot point into another
    // layer, and two layers may each have a state of the same name.
    static int StateByName(const AnimatorLayer& layer, const std::string& name) {
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // Needs the layer's final name, which goes into the full path hash, and the complete parameter
    // list. The state is appended only when all of it is valid, so its index is its position in
    // the JSON array.
    bool State(const json& s, const AnimatorController& c, AnimatorLayer& layer, const std::string& layerWhere) {
        std::string where = layerWhere + " state " + std::to_string(layer.states.size());
        if (!s.is_object()) return Fail(where, "must be an object");
        if (!Keys(s, where, {"name", "length", "loop", "speed", "speedParameter", "tag", "clip", "events", "look",
                          "behaviours"}))
            return false;
        AnimatorState state;
        if (!RequiredName(s, where, state.name)) return false;
        where = layerWhere + " state '" + state.name + "'";
        if (StateByName(layer, state.name) >= 0) return Fail(where, "declared twice");
        // Must be set before "clip" is read: String leaves it alone when the field is absent, so a
        // state "Run" without a clip plays the clip "Run".
        state.clip = state.name;
        if (!Number(s, "length", where, state.length) || !Bool(s, "loop", where, state.loop) ||
            !Number(s, "speed", where, state.speed) || !String(s, "tag", where, state.tag) ||
            !String(s, "clip", where, state.clip))
            return false;
        // Applies to the initial length too when the field is absent. It has to come before the
        // events, whose times are checked against this length.
        if (!(state.length > 0.0f)) return Fail(where, "length must be positive");
        if (auto p = s.find("speedParameter"); p != s.end()) {
            if (!p->is_string()) return Fail(where, "'speedParameter' must be a string");
            // Stored as an index into the controller's parameters. The -1 for an unknown name is
            // turned into an error at once, before it could be used as an index for the type
            // check.
            state.speedParameter = ParameterByName(c, p->get<std::string>());
            if (state.speedParameter < 0) return Fail(where, "unknown parameter '" + p->get<std::string>() + "'");
            if (c._parameters[state.speedParameter].type != AnimatorParameterType::Float)
                return Fail(where, "speed parameter '" + p->get<std::string>() + "' must be a float");
        }
        // FindState matches either of the first two hashes, so both must follow from the same
        // names that the state and its layer carry.
        state.shortNameHash = StringToHash(state.name);
        state.fullPathHash = StateFullPathHash(layer.name, state.name);
        state.tagHash = StringToHash(state.tag);

        if (auto e = s.find("events"); e != s.end()) {
            if (!e->is_array()) return Fail(where, "'events' must be an array");
            for (const auto& ev : *e)
                if (!Event(ev, state, where)) return false;
            // Events may be listed in any order and end up sorted by time. The sort is stable, so
            // events at the same time keep their file order: A at 0.5, B at 0.2, C at 0.5 becomes
            // B, A, C. It runs after reading so that error messages count events as the file lists
            // them.
            std::stable_sort(state.events.begin(), state.events.end(),
                             [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
        if (auto b = s.find("behaviours"); b != s.end()) {
            if (!b->is_array()) return Fail(where, "'behaviours' must be an array");
            for (const auto& beh : *b) {
                const std::string bw = where + " behaviour " + std::to_string(state.behaviours.size());
                if (!beh.is_object()) return Fail(bw, "must be an object");
                if (!Keys(beh, bw, {"type", "fields"})) return false;
                auto t = beh.find("type");
                if (t == beh.end() || !t->is_string() || t->get<std::string>().empty())
                    return Fail(bw, "needs a 'type' name");
                AnimatorStateBehaviour sb;
                sb.type = t->get<std::string>();
                if (auto f = beh.find("fields"); f != beh.end()) {
                    if (!f->is_object()) return Fail(bw, "'fields' must be an object");
                    // The fields are kept as JSON text. Only their being an object is checked
                    // here; names and values inside are not, so a wrong one passes this reader.
                    sb.fields = f->dump();
                }
                state.behaviours.push_back(std::move(sb));
            }
        }
        // What the state shows is read by the drawing code (engine/draw/state_look.h).
        if (auto l = s.find("look"); l != s.end() && !l->is_object()) return Fail(where, "'look' must be an object");
        layer.states.push_back(std::move(state));
        return true;
    }

    // Uses state.length, so State must have read and checked the length before calling this.
    bool Event(const json& e, AnimatorState& state, const std::string& stateWhere) {
        std::string where = stateWhere + " event " + std::to_string(state.events.size());
        if (!e.is_object()) return Fail(where, "must be an object");
        if (!Keys(e, where, {"time", "function", "int", "float", "string"})) return false;
        AnimationEvent ev;
        if (!e.contains("time")) return Fail(where, "needs 'time'");
        if (!Number(e, "time", where, ev.time)) return false;
        // Both ends belong to the state: with length 2, the times 0 and 2 are accepted and 2.1 is
        // refused.
        if (ev.time < 0.0f || ev.time > state.length) return Fail(where, "time lies outside the state's length");
        auto f = e.find("function");
        if (f == e.end() || !f->is_string() || f->get<std::string>().empty())
            return Fail(where, "needs a non-empty string 'function'");
        ev.function = f->get<std::string>();
        InternAnimationEventName(ev.function);  // handlers bound to it keep a view, not a copy
        // The three argument kinds are tested separately, not as alternatives, so that giving two
        // of them is counted and refused below. An event without an argument is valid and keeps
        // AnimationEvent's initial argType.
        int args = 0;
        if (auto a = e.find("int"); a != e.end()) {
            if (!a->is_number_integer()) return Fail(where, "'int' must be an integer");
            ev.argType = AnimationEventArgType::Int;
            ev.intArg = a->get<int>();
            ++args;
        }
        if (auto a = e.find("float"); a != e.end()) {
            if (!a->is_number() || !std::isfinite(a->get<double>())) return Fail(where, "'float' must be a number");
            ev.argType = AnimationEventArgType::Float;
            ev.floatArg = a->get<float>();
            ++args;
        }
        if (auto a = e.find("string"); a != e.end()) {
            if (!a->is_string()) return Fail(where, "'string' must be a string");
            ev.argType = AnimationEventArgType::String;
            ev.stringArg = a->get<std::string>();
            ++args;
        }
        if (args > 1) return Fail(where, "takes at most one argument");
        state.events.push_back(std::move(ev));
        return true;
    }

    // Runs once all layers have their states. A layer without transitions is valid.
    bool LayerTransitions(const json& l, const AnimatorController& c, AnimatorLayer& layer) {
        auto list = l.find("transitions");
        if (list == l.end()) return true;
        const std::string layerWhere = "layer '" + layer.name + "'";
        if (!list->is_array()) return Fail(layerWhere, "'transitions' must be an array");
        // Counts entries in file order for the error text, because accepted transitions are spread
        // over several lists whose sizes would not give the position.
        int index = 0;
        for (const auto& t : *list)
            if (!Transition(t, c, layer, layerWhere + " transition " + std::to_string(index++))) return false;
        return true;
    }

    bool Transition(const json& t, const AnimatorController& c, AnimatorLayer& layer, const std::string& where) {
        if (!t.is_object()) return Fail(where, "must be an object");
        if (!Keys(t, where, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "fixedDuration",
                             "offset", "canTransitionToSelf"}))
            return false;
        auto from = t.find("from");
        auto to = t.find("to");
        if (from == t.end() || !from->is_string()) return Fail(where, "needs a string 'from'");
        if (to == t.end() || !to->is_string()) return Fail(where, "needs a string 'to'");
        const std::string fromName = from->get<std::string>();
        // As a source, this word selects the layer's any-state list and is not looked up among the
        // states. 'to' has no such special word and must name a state of this layer.
        const bool any = fromName == "AnyState";
        // The -1 for AnyState is not an error, so the next check skips it; it must not reach the
        // indexing of layer.states at the end.
        int fromIndex = any ? -1 : StateByName(layer, fromName);
        if (!any && fromIndex < 0) return Fail(where, "unknown state '" + fromName + "'");
        AnimatorTransition tr;
        tr.to = StateByName(layer, to->get<std::string>());
        if (tr.to < 0) return Fail(where, "unknown state '" + to->get<std::string>() + "'");
        if (!Bool(t, "hasExitTime", where, tr.hasExitTime) || !Number(t, "exitTime", where, tr.exitTime) ||
            !Number(t, "duration", where, tr.duration) || !Bool(t, "fixedDuration", where, tr.fixedDuration) ||
            !Number(t, "offset", where, tr.offset) ||
            !Bool(t, "canTransitionToSelf", where, tr.canTransitionToSelf))
            return false;
        if (tr.exitTime < 0.0f) return Fail(where, "exitTime must not be negative");
        if (tr.duration < 0.0f) return Fail(where, "duration must not be negative");
        // Tests for the field's presence, not its value, so even an explicit false is refused on a
        // transition from a named state.
        if (!any && t.contains("canTransitionToSelf")) return Fail(where, "canTransitionToSelf is for AnyState only");

        if (auto conds = t.find("conditions"); conds != t.end()) {
            if (!conds->is_array()) return Fail(where, "'conditions' must be an array");
            int index = 0;
            for (const auto& cj : *conds)
                if (!Condition(cj, c, tr, where + " condition " + std::to_string(index++))) return false;
        }
        // Something has to start the transition. An empty 'conditions' array counts as none, so
        // such a transition is accepted only with hasExitTime set.
        if (!tr.hasExitTime && tr.conditions.empty()) return Fail(where, "needs conditions or an exit time");
        // Transitions are appended in file order, so that order is kept within each state's list
        // and within the any-state list.
        if (any) layer.anyStateTransitions.push_back(std::move(tr));
        else layer.states[fromIndex].transitions.push_back(std::move(tr));
        return true;
    }

    // Resolves the parameter first, since its type decides which modes fit and whether a threshold
    // is needed.
    bool Condition(const json& cj, const AnimatorController& c, AnimatorTransition& tr, const std::string& where) {
        if (!cj.is_object()) return Fail(where, "must be an object");
        if (!Keys(cj, where, {"mode", "parameter", "threshold"})) return false;
        auto mode = cj.find("mode");
        auto param = cj.find("parameter");
        if (mode == cj.end() || !mode->is_string()) return Fail(where, "needs a string 'mode'");
        if (param == cj.end() || !param->is_string()) return Fail(where, "needs a string 'parameter'");
        AnimatorCondition cond;
        const std::string m = mode->get<std::string>();
        if (m == "If") cond.mode = AnimatorConditionMode::If;
        else if (m == "IfNot") cond.mode = AnimatorConditionMode::IfNot;
        else if (m == "Greater") cond.mode = AnimatorConditionMode::Greater;
        else if (m == "Less") cond.mode = AnimatorConditionMode::Less;
        else if (m == "Equals") cond.mode = AnimatorConditionMode::Equals;
        else if (m == "NotEqual") cond.mode = AnimatorConditionMode::NotEqual;
        else return Fail(where, "unknown mode '" + m + "'");
        const std::string pname = param->get<std::string>();
        cond.parameter = ParameterByName(c, pname);
        if (cond.parameter < 0) return Fail(where, "unknown parameter '" + pname + "'");
        const AnimatorParameterType type = c._parameters[cond.parameter].type;
        // Bools and triggers share the same rules: both work with If and IfNot and with no other
        // mode.
        const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        auto threshold = cj.find("threshold");
        switch (cond.mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            if (!flag) return Fail(where, m + " needs a bool or trigger, '" + pname + "' is not one");
            if (threshold != cj.end()) return Fail(where, m + " takes no threshold");
            break;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            // Ints and floats both pass, and the threshold may be fractional in either case, so an
            // int parameter can be tested as Greater than 1.5.
            if (flag) return Fail(where, m + " needs an int or float, '" + pname + "' is not one");
            if (threshold == cj.end() || !threshold->is_number() || !std::isfinite(threshold->get<double>()))
                return Fail(where, m + " needs a numeric 'threshold'");
            break;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            // Equality is limited to ints with an integer threshold. Float parameters are refused,
            // and so is a threshold written 2.0, which JSON reads as a floating-point number.
            if (type != AnimatorParameterType::Int) return Fail(where, m + " needs an int, '" + pname + "' is not one");
            if (threshold == cj.end() || !threshold->is_number_integer())
                return Fail(where, m + " needs an integer 'threshold'");
            break;
        }
        // If and IfNot have been refused with a threshold by now, and the other modes have checked
        // theirs to be a number, so the conversion here cannot meet another type.
        if (threshold != cj.end()) cond.threshold = threshold->get<double>();
        tr.conditions.push_back(cond);
        return true;
    }
};

// Clears `error` first, so it is empty after success. On failure the partly filled local
// controller is discarded and the caller gets nullopt.
std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, std::string& error) {
    error.clear();
    // The JSON library reports type and encoding problems by throwing. Catching here gives callers
    // one way of failing, a message and nullopt, for anything derived from std::exception.
    try {
        AnimatorController c;
        AnimatorControllerReader reader(error);
        if (!reader.Read(j, c)) return std::nullopt;
        return c;
    } catch (const std::exception& e) {
        error = std::string("controller: ") + e.what();
    }
    return std::nullopt;
}

std::optional<AnimatorController> AnimatorController::Parse(std::string_view jsonText, std::string& error) {
    // Checked on the raw text before the parser sees it, so input that is nested too deep is
    // turned away without building a value tree.
    if (!JsonDepthWithin(jsonText)) {
        error = "controller: nested too deep";
        return std::nullopt;
    }
    // The null is an unused parser callback, and false turns off exceptions, so bad syntax comes
    // back as a discarded value to test for. Valid JSON that is not an object, such as 5, passes
    // here and is refused by Read.
    json j = json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (j.is_discarded()) {
        error = "controller: malformed JSON";
        return std::nullopt;
    }
    return FromJson(j, error);
}

std::optional<AnimatorController> AnimatorController::LoadFile(const std::string& path, std::string& error) {
    // Binary mode hands the bytes to the parser as stored, without line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "controller: cannot open '" + path + "'";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto c = Parse(text.str(), error);
    // Puts the path in front of the reader's message, as in "hero.json: controller: malformed
    // JSON". The failure to open returns earlier with the path already in its text, so it is not
    // named twice.
    if (!c) error = path + ": " + error;
    return c;
}

}  // namespace engine
