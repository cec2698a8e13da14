#include "engine/anim/animation_event_names.h"

#include <functional>
#include <set>
#include <string>

namespace engine {

std::string_view InternAnimationEventName(std::string_view name) {
    // Set nodes never move, so views of their strings stay valid. Never destroyed:
    // components may still look names up while statics are torn down.
    static auto& names = *new std::set<std::string, std::less<>>;
    auto it = names.find(name);
    if (it == names.end()) it = names.emplace(name).first;
    return *it;
}

}  // namespace engine
