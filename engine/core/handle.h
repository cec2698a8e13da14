// Generational handles: every stored reference to an object or component is a
// Handle that resolves to null once its target has been destroyed.
#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Object;

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never issued: a default Handle is null

    constexpr bool operator==(const Handle&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

// Process-wide slot table. Slots are reused with a new generation, so a stale
// handle can never alias a newer object. Not thread-safe (the engine has one thread).
class HandleTable {
public:
    static Handle Acquire(Object* target);
    static void Release(Handle h);
    static Object* Resolve(Handle h) {
        // Slot 0 is never issued and holds no target, so index 0 resolves to null.
        if (h.index >= _size) return nullptr;
        const Slot& s = _slots[h.index];
        return s.generation == h.generation ? s.target : nullptr;
    }
    static std::uint32_t liveCount();

private:
    struct Slot {
        Object* target = nullptr;
        std::uint32_t generation = 0;
    };
    // The table's slots, kept in step with its storage for the inline lookup.
    static inline const Slot* _slots = nullptr;
    static inline std::uint32_t _size = 0;
    struct Table;
    static Table& table();
};

// A typed, non-owning reference through a Handle. Reads as null after destruction.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* target);  // defined in object.h (needs Object)

    T* Get() const;
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return _handle == o._handle; }

    Handle handle() const { return _handle; }
    void Reset() { _handle = {}; }

private:
    Handle _handle;
};

}  // namespace engine
