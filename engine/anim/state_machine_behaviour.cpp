/*
 * Holds the process-wide table of behaviour makers, keyed by type name, and builds a new behaviour
 * from its JSON fields by calling the maker found under that name.
 */
#include "engine/anim/state_machine_behaviour.h"

namespace engine {

StateMachineBehaviourRegistry& StateMachineBehaviourRegistry::Main() {
    static StateMachineBehaviourRegistry registry;
    return registry;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Create(std::string_view name, const Json& fields,
                                                                             SerializationContext& ctx) const {
    auto it = _makers.find(name);
    if (it == _makers.end()) return nullptr;
    return it->second(fields, ctx);
}

}  // namespace engine
