/*
 * Runs the calls stored in an event through one process-wide table of named actions. Invoke
 * resolves the target and looks up the action at the moment of the call, so an action may be
 * registered after the event was read.
 */
#include "engine/core/scene_event.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/serialization.h"

namespace engine {

namespace {

// The function-local static is built on first use, so registering during static initialisation
// elsewhere already finds the table. std::less<> lets HasAction search by string_view without
// building a string.
std::map<std::string, SceneEvent::Action, std::less<>>& Actions() {
    static std::map<std::string, SceneEvent::Action, std::less<>> actions = [] {
        std::map<std::string, SceneEvent::Action, std::less<>> m;
        m["SetActive"] = [](GameObject& target, const SceneEvent::Call& call) { target.SetActive(call._flag); };
        return m;
    }();
    return actions;
}

}  // namespace

void SceneEvent::Call::Serialize(Archive& ar) {
    ar("_target", _target);
    ar("_call", _call);
    ar("_arg", _arg);
    ar("_flag", _flag);
}

void SceneEvent::RegisterAction(std::string name, Action action) { Actions()[std::move(name)] = std::move(action); }

bool SceneEvent::HasAction(std::string_view name) { return Actions().count(name) != 0; }

void SceneEvent::Invoke() const {
    for (const auto& l : _listeners) l();
    for (const Call& c : _calls) {
        GameObject* target = c._target.Get();
        if (target == nullptr) continue;
        auto it = Actions().find(c._call);
        if (it == Actions().end()) {
            Log::Warning("scene event: no action named '" + c._call + "'");
            continue;
        }
        it->second(*target, c);
    }
}

// Only calls are stored; listeners are code and must be added again after a read.
void SceneEvent::Serialize(Archive& ar) { ar("_calls", _calls); }

}  // namespace engine
