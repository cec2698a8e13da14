/*
 * Keeps an object's named animation event handlers and calls them when an event arrives. Bind
 * checks the handler and Add stores it with an interned name and a reference to its owner;
 * Dispatch runs the live matches, and Prune later drops the dead ones and takes in handlers bound
 * during the dispatch. The component's own memory comes from a process-wide pool of blocks that is
 * sized by the number of animators.
 */
#include "engine/anim/animation_events.h"

#include <algorithm>
#include <new>

#include "engine/anim/animation_event_names.h"

namespace engine {
namespace {

// Storage blocks for AnimationEvents components. Each live animator may keep one
// free block, so that an object built inactive gets its handler table on its first
// activation without allocating; free blocks never outnumber the animators.
struct BlockPool {
    std::vector<void*> free;  // room for one per animator
    std::size_t animators = 0;
};

BlockPool& Pool() {
    // Never destroyed: components may go while statics are torn down.
    static auto& pool = *new BlockPool;
    return pool;
}

}  // namespace

AnimationEvents::AnimationEvents() { _entries.reserve(kInlineEntries); }

void* AnimationEvents::operator new(std::size_t size) {
    static_assert(alignof(AnimationEvents) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    BlockPool& pool = Pool();
    // Only an exact size match may use a kept block, so a larger derived type gets memory of its
    // own.
    if (size != sizeof(AnimationEvents) || pool.free.empty()) return ::operator new(size);
    void* block = pool.free.back();
    pool.free.pop_back();
    return block;
}

void AnimationEvents::operator delete(void* block, std::size_t size) {
    BlockPool& pool = Pool();
    // Keeps the free list no longer than the animator count. With 2 animators and 2 free blocks, a
    // third block goes back to the heap.
    if (size == sizeof(AnimationEvents) && pool.free.size() < pool.animators) {
        pool.free.push_back(block);
        return;
    }
    ::operator delete(block);
}

void AnimationEvents::KeepBlockFor() {
    BlockPool& pool = Pool();
    ++pool.animators;
    // With room for one block per animator, the push in operator delete never has to allocate.
    // Doubling keeps regrowth rare: capacity 4 and a fifth animator reserve max(5, 8) = 8.
    if (pool.free.capacity() < pool.animators)
        pool.free.reserve(std::max(pool.animators, 2 * pool.free.capacity()));
    pool.free.push_back(::operator new(sizeof(AnimationEvents)));
}

void AnimationEvents::DropBlockFor() {
    BlockPool& pool = Pool();
    if (pool.animators > 0) --pool.animators;
    // One animator less lowers the limit by one, so at most one block is over it. If the blocks
    // are in use by components, there may be none to free.
    if (pool.free.size() > pool.animators) {
        ::operator delete(pool.free.back());
        pool.free.pop_back();
    }
}

AnimationEvents& AnimationEvents::Of(GameObject& object) {
    if (auto* e = object.GetComponent<AnimationEvents>()) return *e;
    return *object.AddComponent<AnimationEvents>();
}

bool AnimationEvents::Add(std::string_view function, Component* owner, Handler handler, PlainHandler plain) {
    // Refusing an owner already on its way out avoids storing an entry that could never run.
    if (function.empty() || owner == nullptr || owner->destroyPending()) return false;
    (_dispatching > 0 ? _added : _entries)
        .push_back({InternAnimationEventName(function), Ref<Component>(owner), std::move(handler), std::move(plain)});
    return true;
}

bool AnimationEvents::Bind(std::string_view function, Component* owner, Handler handler) {
    if (!handler) return false;
    return Add(function, owner, std::move(handler), {});
}

bool AnimationEvents::Bind(std::string_view function, Component* owner, PlainHandler handler) {
    if (!handler) return false;
    return Add(function, owner, {}, std::move(handler));
}

void AnimationEvents::Unbind(const Component* owner) {
    // Entries are only marked here, since a handler may unbind itself while it runs and erasing it
    // would destroy the function being executed. Waiting binds are marked as well, so they never
    // join the list.
    for (auto* list : {&_entries, &_added})
        for (auto& e : *list)
            if (e.owner.Get() == owner) e.bound = false;
    Prune();
}

void AnimationEvents::Unbind(std::string_view function, const Component* owner) {
    for (auto* list : {&_entries, &_added})
        for (auto& e : *list)
            if (e.owner.Get() == owner && e.function == function) e.bound = false;
    Prune();
}

bool AnimationEvents::Live(const Entry& e) {
    if (!e.bound) return false;
    Component* c = e.owner.Get();
    return c != nullptr && !c->destroyPending();
}

bool AnimationEvents::HasHandler(std::string_view function) const {
    // Handlers bound during a dispatch count at once, although they don't run until a later one.
    auto match = [&](const Entry& e) { return e.function == function && Live(e); };
    return std::any_of(_entries.begin(), _entries.end(), match) || std::any_of(_added.begin(), _added.end(), match);
}

int AnimationEvents::handlerCount() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), Live) +
                            std::count_if(_added.begin(), _added.end(), Live));
}

bool AnimationEvents::Dispatch(const AnimationEventArg& e) {
    bool ran = false;
    ++_dispatching;
    // Handlers bound meanwhile wait for the next event.
    for (Entry& entry : _entries) {
        // Liveness is tested just before each call, so a handler unbound by an earlier one in the
        // same event is skipped.
        if (entry.function != e.function || !Live(entry)) continue;
        ran = true;
        if (entry.handler) entry.handler(e);
        else entry.plain();
    }
    // A handler may dispatch again, so this is a depth count: only the outermost call brings it to
    // 0 and lets Prune change the lists.
    --_dispatching;
    Prune();
    return ran;
}

void AnimationEvents::Prune() {
    if (_dispatching > 0) return;
    // An owner pending destruction keeps its entry until its reference turns null; Live skips it
    // until then.
    std::erase_if(_entries, [](const Entry& e) { return !e.bound || e.owner.Get() == nullptr; });
    if (_added.empty()) return;
    for (Entry& e : _added)
        if (e.bound && e.owner.Get() != nullptr) _entries.push_back(std::move(e));
    _added.clear();
}

}  // namespace engine
