// SceneEvent: a field that scene data fills with calls on other objects and code
// raises. Each call names an action registered by name ("SetActive" here; other
// engine modules and the game add theirs, e.g. playing an animator state or a
// sound) with a target object and an argument. Code may listen as well.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Archive;

class SceneEvent {
public:
    // One call: `_call` on `_target` with `_arg` (text) and `_flag`.
    struct Call {
        Ref<GameObject> _target;
        std::string _call;
        std::string _arg;
        bool _flag = false;
        void Serialize(Archive& ar);
    };
    using Action = std::function<void(GameObject& target, const Call& call)>;

    // Registers (or replaces) the action a call of that name runs.
    static void RegisterAction(std::string name, Action action);
    static bool HasAction(std::string_view name);

    // Runs the listeners, then the calls in order. A call whose target is gone is
    // skipped; one naming no registered action is reported and skipped.
    void Invoke() const;
    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    void AddCall(Call call) { _calls.push_back(std::move(call)); }
    const std::vector<Call>& calls() const { return _calls; }

    void Serialize(Archive& ar);

private:
    std::vector<Call> _calls;
    std::vector<std::function<void()>> _listeners;
};

}  // namespace engine
