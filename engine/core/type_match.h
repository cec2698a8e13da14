// Whether a component converts to T, known per dynamic type after its first
// dynamic_cast: a miss then costs a lookup instead of a walk of the type's bases.
#pragma once

#include <map>
#include <typeinfo>

namespace engine {

// `object` is not null.
template <class T, class Base>
bool ConvertsTo(const Base* object) {
    static std::map<const std::type_info*, bool> known;
    const std::type_info* type = &typeid(*object);
    auto it = known.find(type);
    if (it != known.end()) return it->second;
    const bool converts = dynamic_cast<const T*>(object) != nullptr;
    known.emplace(type, converts);
    return converts;
}

}  // namespace engine
