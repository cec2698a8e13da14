#include "engine/core/routine.h"

#include <new>
#include <vector>

namespace engine {
namespace {

// Frame sizes are rounded up to whole steps; frames up to the largest pooled size
// are kept for reuse once given back (as many as were alive at once), larger ones
// go back to the heap.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kPooledSizes = 32;

struct FramePool {
    std::vector<void*> free[kPooledSizes];
};

FramePool& Pool() {
    // Never destroyed: routines may end while statics are torn down.
    static auto& pool = *new FramePool;
    return pool;
}

std::size_t SizeClass(std::size_t size) { return (size + kFrameStep - 1) / kFrameStep; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t steps = SizeClass(size);
    if (steps == 0 || steps > kPooledSizes) return ::operator new(size);
    std::vector<void*>& kept = Pool().free[steps - 1];
    if (!kept.empty()) {
        void* frame = kept.back();
        kept.pop_back();
        return frame;
    }
    return ::operator new(steps * kFrameStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t steps = SizeClass(size);
    if (steps == 0 || steps > kPooledSizes) {
        ::operator delete(frame);
        return;
    }
    try {
        Pool().free[steps - 1].push_back(frame);
    } catch (const std::bad_alloc&) {
        ::operator delete(frame);
    }
}

}  // namespace engine
