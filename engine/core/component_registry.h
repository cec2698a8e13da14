// Component types by name: a factory (with the type's frame phases) and its field
// serializer. Registration is explicit, e.g. RegisterEngineComponents(registry) at
// start-up, then the game's own list.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"

namespace engine {

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        unsigned phases;
        std::function<std::unique_ptr<Component>()> make;
        // Reads or writes the component's serialized fields; no-op for types without Serialize.
        std::function<void(Component&, Archive&)> serialize;
    };

    // The registry templates and scenes use unless given another.
    static ComponentRegistry& Main();

    template <class T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "a registered type must be a Component");
        Entry e{std::move(name), std::type_index(typeid(T)), PhasesOf<T>(),
                [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
                [](Component& c, Archive& ar) {
                    if constexpr (Serializable<T>) static_cast<T&>(c).Serialize(ar);
                    else (void)c, (void)ar;
                }};
        Add(std::move(e));
    }

    const Entry* Find(std::string_view name) const;
    const Entry* Find(const Component& c) const;  // by the component's dynamic type
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // Registered names in registration order.
    std::vector<std::string> names() const;

    // Makes the named component and attaches it to `o` (AddComponent semantics:
    // OnCreate/OnEnable run at once when `o` is active). Null for an unknown name.
    Component* Create(std::string_view name, GameObject& o) const;

private:
    void Add(Entry e);
    std::vector<Entry> _entries;  // registration order
    std::map<std::string, std::size_t, std::less<>> _byName;
    std::map<std::type_index, std::size_t> _byType;
};

}  // namespace engine
