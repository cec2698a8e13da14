// The services a stage run keeps for the subsystems above the stage runtime
// (the hair-line and shot-target managers, the gimmick score text, ...). The
// stage owns the store and never names what is in it: each service is stored
// and found under its own type.
#pragma once

#include <memory>
#include <utility>
#include <vector>

class StageServices {
public:
    StageServices() = default;
    StageServices(const StageServices&) = delete;
    StageServices& operator=(const StageServices&) = delete;
    ~StageServices() { Clear(); }

    // Null when the run has none of that type.
    template <class T>
    T* Find() const {
        for (const Entry& e : _entries) {
            if (e.key == Key<T>()) return static_cast<T*>(e.service);
        }
        return nullptr;
    }
    // Owned by the store until Clear, which destroys the last added first.
    template <class T>
    T* Add(std::unique_ptr<T> service) {
        T* raw = service.release();
        _entries.push_back({Key<T>(), raw, [](void* p) { delete static_cast<T*>(p); }});
        return raw;
    }
    // Not owned: a component of a scene object, which outlives the run's use of it.
    template <class T>
    void Put(T* service) {
        _entries.push_back({Key<T>(), service, nullptr});
    }
    void Clear() {
        while (!_entries.empty()) {
            Entry e = _entries.back();
            _entries.pop_back();
            if (e.destroy != nullptr) e.destroy(e.service);
        }
    }

private:
    struct Entry {
        const void* key;
        void* service;
        void (*destroy)(void*);
    };
    // One address per type, the same in every library of the program.
    template <class T>
    static const void* Key() {
        static const char key = 0;
        return &key;
    }

    std::vector<Entry> _entries;
};
