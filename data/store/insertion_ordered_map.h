// InsertionOrderedMap<V>: string keys to values, listed in the order the
// entries were added. Entries are never removed.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

template <class V>
class InsertionOrderedMap {
public:
    bool Contains(const std::string& key) const { return _index.contains(key); }

    // False (and nothing changed) when the key is already there.
    bool Add(const std::string& key, V value) {
        if (Contains(key)) return false;
        _index.emplace(key, _entries.size());
        _entries.emplace_back(key, std::move(value));
        return true;
    }

    // Null for a missing key.
    V* Find(const std::string& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    const V* Find(const std::string& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }

    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        out.reserve(_entries.size());
        for (const auto& e : _entries) out.push_back(e.first);
        return out;
    }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    // (key, value) pairs in insertion order.
    const std::vector<std::pair<std::string, V>>& entries() const { return _entries; }

private:
    std::vector<std::pair<std::string, V>> _entries;
    std::map<std::string, std::size_t> _index;
};
