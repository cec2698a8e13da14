// Whether a component converts to T, known per dynamic type after its first
// dynamic_cast: a miss then costs a lookup instead of a walk of the type's bases.
// The answers live in a fixed table, so asking never allocates; once the table
// is full, types not in it are answered by the cast alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

namespace detail {

struct TypeAnswers {
    static constexpr std::size_t kSlots = 256;  // a power of two
    struct Slot {
        const std::type_info* type = nullptr;
        bool converts = false;
    };
    std::array<Slot, kSlots> slots{};

    // The slot holding `type`, or the empty slot where it belongs; null when full.
    Slot* Find(const std::type_info* type) {
        std::size_t i = (reinterpret_cast<std::uintptr_t>(type) >> 4) & (kSlots - 1);
        for (std::size_t n = 0; n < kSlots; ++n, i = (i + 1) & (kSlots - 1)) {
            if (slots[i].type == type || slots[i].type == nullptr) return &slots[i];
        }
        return nullptr;
    }
};

}  // namespace detail

// `object` is not null.
template <class T, class Base>
bool ConvertsTo(const Base* object) {
    static detail::TypeAnswers known;
    const std::type_info* type = &typeid(*object);
    detail::TypeAnswers::Slot* slot = known.Find(type);
    if (slot != nullptr && slot->type == type) return slot->converts;
    const bool converts = dynamic_cast<const T*>(object) != nullptr;
    if (slot != nullptr) *slot = {type, converts};
    return converts;
}

}  // namespace engine
