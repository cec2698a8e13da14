// The subscriber list behind every multicasting stream. Delivery is by index
// over a snapshot of the list's length, so subscribers added during a delivery
// miss it; removal during a delivery leaves a tombstone that is compacted once
// no delivery is running. Entries live on the heap so a running callback never
// moves, and nothing is allocated per delivered value.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/rx/observer.h"

namespace engine::rx::detail {

template <class T>
class ObserverList {
public:
    using Id = std::uint64_t;

    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;

    Id Add(Observer<T> observer) {
        Id id = _nextId++;
        _entries.push_back(std::make_unique<Entry>(Entry{id, std::move(observer), true}));
        ++_alive;
        return id;
    }

    void Remove(Id id) {
        auto it = Find(id);
        if (it == _entries.end() || !(*it)->alive) return;
        (*it)->alive = false;
        --_alive;
        if (_depth > 0) {
            _hasTombstones = true;
            return;
        }
        // Destroy after the vector is consistent again: the observer's captures
        // may dispose other subscriptions of this list.
        std::unique_ptr<Entry> dead = std::move(*it);
        _entries.erase(it);
    }

    // Delivers to every live subscriber present at the start; `stop` is asked
    // before each one and ends the delivery early when it returns true.
    template <class Stop>
    void Next(const T& value, Stop&& stop) {
        const std::size_t n = _entries.size();
        ++_depth;
        for (std::size_t i = 0; i < n; ++i) {
            if (stop()) break;
            Entry* e = _entries[i].get();
            if (e->alive) e->observer.OnNext(value);
        }
        Leave();
    }
    void Next(const T& value) {
        Next(value, [] { return false; });
    }

    // Delivers to one subscriber only (replay of a held value).
    void NextOne(Id id, const T& value) {
        auto it = Find(id);
        if (it == _entries.end() || !(*it)->alive) return;
        Entry* e = it->get();
        ++_depth;
        e->observer.OnNext(value);
        Leave();
    }

    // Ends every current subscriber: each is removed, then told it completed.
    void CompleteAll() {
        const std::size_t n = _entries.size();
        ++_depth;
        for (std::size_t i = 0; i < n; ++i) {
            Entry* e = _entries[i].get();
            if (!e->alive) continue;
            e->alive = false;
            --_alive;
            _hasTombstones = true;
            e->observer.OnCompleted();
        }
        Leave();
    }

    std::size_t count() const { return _alive; }

private:
    struct Entry {
        Id id;
        Observer<T> observer;
        bool alive;
    };
    using Entries = std::vector<std::unique_ptr<Entry>>;

    typename Entries::iterator Find(Id id) {
        // Ids grow with insertion and compaction keeps order, so the list is sorted.
        auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                                   [](const std::unique_ptr<Entry>& e, Id key) { return e->id < key; });
        return (it != _entries.end() && (*it)->id == id) ? it : _entries.end();
    }

    void Leave() {
        if (--_depth == 0 && _hasTombstones) Compact();
    }

    void Compact() {
        _hasTombstones = false;
        Entries dead;
        std::size_t w = 0;
        for (std::size_t r = 0; r < _entries.size(); ++r) {
            if (_entries[r]->alive) {
                if (w != r) _entries[w] = std::move(_entries[r]);
                ++w;
            } else {
                dead.push_back(std::move(_entries[r]));
            }
        }
        _entries.resize(w);
        // `dead` is destroyed here, after the list is consistent.
    }

    Entries _entries;
    Id _nextId = 1;
    std::size_t _alive = 0;
    int _depth = 0;
    bool _hasTombstones = false;
};

}  // namespace engine::rx::detail
