// Per-state behaviours: objects a controller state lists by registered type name,
//
//   "states": [{"name": "Fall", "behaviours": [{"type": "FallMarker", "fields": {"_newState": 2}}]}]
//
// made afresh for every animator that runs the controller (each animator owns its
// own copies) and told when their state is entered and left on its layer, with the
// animator. The game registers the types and their fields (read like component
// fields, engine/core/serialization.h); an unregistered type is reported once per
// animator and skipped.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animator_playback.h"
#include "engine/core/serialization.h"

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateNotice& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateNotice& /*state*/) {}
};

class StateMachineBehaviourRegistry {
public:
    static StateMachineBehaviourRegistry& Main();

    template <class T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>, "a behaviour derives from StateMachineBehaviour");
        _makers[std::move(name)] = [](const Json& fields, SerializationContext& ctx) {
            auto b = std::make_unique<T>();
            if constexpr (Serializable<T>) {
                Archive ar = Archive::Reader(fields, ctx);
                b->Serialize(ar);
            } else {
                (void)fields, (void)ctx;
            }
            return std::unique_ptr<StateMachineBehaviour>(std::move(b));
        };
    }
    bool Contains(std::string_view name) const { return _makers.find(name) != _makers.end(); }
    // Null for an unregistered type; field errors are reported through ctx.
    std::unique_ptr<StateMachineBehaviour> Create(std::string_view name, const Json& fields,
                                                  SerializationContext& ctx) const;

private:
    using Maker = std::function<std::unique_ptr<StateMachineBehaviour>(const Json&, SerializationContext&)>;
    std::map<std::string, Maker, std::less<>> _makers;
};

}  // namespace engine
