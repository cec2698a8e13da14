// A dictionary that keeps the order of its file: a JSON array of {"key", "value"}.
// Lookups are linear (tuning tables are small); a repeated key is a read error.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/serialization.h"

namespace engine {

template <class K, class V>
class OrderedDictionary {
public:
    using Item = std::pair<K, V>;

    const std::vector<Item>& items() const { return _items; }
    int count() const { return static_cast<int>(_items.size()); }
    bool empty() const { return _items.empty(); }

    // The result points into the vector, so a later Add that makes it grow leaves the pointer
    // dangling. A missing key gives nullptr.
    const V* Find(const K& key) const {
        for (const Item& i : _items) {
            if (i.first == key) return &i.second;
        }
        return nullptr;
    }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    // Appends a new key; false when it is already there.
    bool Add(K key, V value) {
        if (Contains(key)) return false;
        _items.emplace_back(std::move(key), std::move(value));
        return true;
    }

    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

private:
    // Reading needs the vector itself, because values are filled in place and Add would only take
    // finished ones.
    template <class K2, class V2>
    friend bool ReadValue(SerializationContext&, const Json&, OrderedDictionary<K2, V2>&, std::string&);
    std::vector<Item> _items;
};

// Replaces the old contents. On failure the items read before the fault stay in `v`, so a caller
// that needs the old value has to read into a copy.
template <class K, class V>
bool ReadValue(SerializationContext& ctx, const Json& j, OrderedDictionary<K, V>& v, std::string& error) {
    if (!j.is_array()) {
        error = std::string("expected an array of {key, value}, got ") + JsonTypeName(j);
        return false;
    }
    std::vector<std::pair<K, V>>& items = v._items;
    items.clear();
    items.reserve(j.size());  // no reallocation: Ref fixups point at the values
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        std::string at = "[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("key") || !e.contains("value")) {
            error = at + ": expected {key, value}";
            return false;
        }
        K key{};
        if (!ReadValue(ctx, e["key"], key, error)) {
            error = at + ".key: " + error;
            return false;
        }
        // Checked before the value is read: keys a, b, a stop with "[2]: repeated key".
        for (const auto& existing : items) {
            if (existing.first == key) {
                error = at + ": repeated key";
                return false;
            }
        }
        // The item is added with an empty value first, so the value is read at its final address.
        // Reading into a local and moving it in would leave fixups pointing at the local.
        items.emplace_back(std::move(key), V{});
        ctx.PushField(at);
        bool ok = ReadValue(ctx, e["value"], items.back().second, error);
        ctx.PopField();
        if (!ok) {
            // Each level puts its index in front, so a fault in a nested dictionary reads like
            // "[1].value: [0].key: ...".
            error = at + ".value: " + error;
            return false;
        }
    }
    return true;
}

// Writes the shape that ReadValue expects, in stored order, so a round trip keeps the order. An
// empty dictionary becomes an empty array, not null.
template <class K, class V>
void WriteValue(SerializationContext& ctx, Json& j, const OrderedDictionary<K, V>& v) {
    j = Json::array();
    for (const auto& [key, value] : v.items()) {
        Json k, val;
        WriteValue(ctx, k, key);
        WriteValue(ctx, val, value);
        j.push_back({{"key", std::move(k)}, {"value", std::move(val)}});
    }
}

}  // namespace engine
