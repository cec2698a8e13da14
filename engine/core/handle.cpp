/*
 * Hands out and retires the slots behind Handles. Acquire reuses the most recently freed index
 * before growing the table, and Release changes the generation so that old handles stop matching.
 */
#include "engine/core/handle.h"

#include <vector>

namespace engine {

struct HandleTable::Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<std::uint32_t> freeList;
    std::uint32_t live = 0;
};

HandleTable::Table& HandleTable::table() {
    static Table t;
    return t;
}

Handle HandleTable::Acquire(Object* target) {
    Table& t = table();
    std::uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
        // push_back may move the storage, so the pointer and size that Resolve reads must be
        // renewed whenever the table grows.
        _slots = t.slots.data();
        _size = static_cast<std::uint32_t>(t.slots.size());
    }
    Slot& s = t.slots[index];
    s.target = target;
    // A new slot is issued as generation 1; after a Release (2) its next issue is 3. Wrapping
    // skips 0, the null generation.
    if (++s.generation == 0) s.generation = 1;
    ++t.live;
    return {index, s.generation};
}

void HandleTable::Release(Handle h) {
    Table& t = table();
    if (h.index == 0 || h.index >= t.slots.size()) return;
    Slot& s = t.slots[h.index];
    if (s.generation != h.generation || s.target == nullptr) return;
    s.target = nullptr;
    if (++s.generation == 0) s.generation = 1;  // stale handles now miss
    t.freeList.push_back(h.index);
    --t.live;
}

std::uint32_t HandleTable::liveCount() { return table().live; }

}  // namespace engine
