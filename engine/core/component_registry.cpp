/*
 * Keeps component types in one vector with two indexes into it, by name and by type, and builds
 * components from the stored factories. Entries are only appended, so stored indexes stay right,
 * but a pointer returned by Find can dangle once a later Add grows the vector.
 */
#include "engine/core/component_registry.h"

#include "engine/core/log.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Main() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(Entry e) {
    auto named = _byName.find(e.name);
    if (named != _byName.end()) {
        // Registering the same name and type again is silent; only a clash of types is logged.
        if (_entries[named->second].type != e.type) {
            Log::Dev("ComponentRegistry: '" + e.name + "' is already registered for another type; kept the first");
        }
        return;
    }
    std::size_t index = _entries.size();
    _byName.emplace(e.name, index);
    _byType.emplace(e.type, index);  // a type registered under two names keeps its first name
    _entries.push_back(std::move(e));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : &_entries[it->second];
}

const ComponentRegistry::Entry* ComponentRegistry::Find(const Component& c) const {
    // The match is exact: an unregistered subclass is not found under its base type.
    auto it = _byType.find(std::type_index(typeid(c)));
    return it == _byType.end() ? nullptr : &_entries[it->second];
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const Entry& e : _entries) out.push_back(e.name);
    return out;
}

Component* ComponentRegistry::Create(std::string_view name, GameObject& o) const {
    const Entry* e = Find(name);
    if (e == nullptr) return nullptr;
    return o.AttachComponent(e->make(), e->phases);
}

}  // namespace engine
