// SaveKeys: the slash-path keys of the save files and typed reads from a
// loaded dictionary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ld_util.h"

class SaveKeys {
public:
    // "a/b/c" -> {"a", "b", "c"}; "" -> {""}.
    static std::vector<std::string> Split(const std::string& key);

    // The stored value of key, or null when the dictionary lacks it.
    static const engine::SaveValue* Find(const LDUtil::Dictionary& d, const std::string& key);

    // A read of one key of a loaded file: Missing, the value, or WrongType.
    template <class T>
    struct Read {
        enum class State { Missing, Ok, WrongType };
        State state = State::Missing;
        T value{};
        bool ok() const { return state == State::Ok; }
    };
    template <class T>
    static Read<T> Get(const LDUtil::Dictionary& d, const std::string& key) {
        const engine::SaveValue* v = Find(d, key);
        if (!v) return {};
        auto typed = v->As<T>();
        if (!typed) return {Read<T>::State::WrongType, T{}};
        return {Read<T>::State::Ok, *typed};
    }
};
