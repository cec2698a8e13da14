// AnimationEvents: the named handlers that animation events call on an object.
//
// Components bind their handlers once, typically in OnCreate:
//   AnimationEvents::Of(gameObject()).Bind("PlaySound", this,
//       [this](const AnimationEventArg& e) { Play(e.intArg); });
// Every live handler bound to the event's function name runs, in bind order. A handler
// whose owner component is destroyed (or pending destruction) is never called and is
// dropped. Handlers run whether or not their owner is enabled.
//
// Binding on an object's first activation allocates nothing for names that loaded
// controllers fire, up to kInlineEntries handlers per object and handlers that fit
// a std::function's own storage: the component comes from blocks made as animators
// are built, and keeps its first entries in itself.
#pragma once

#include <cstddef>
#include <functional>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "engine/anim/animator_playback.h"
#include "engine/core/object.h"

namespace engine {

// The event being delivered: function name, optional int / float / string argument,
// the layer and state it fired in. Views are valid during the call.
using AnimationEventArg = AnimationEventNotice;

class AnimationEvents : public Component {
public:
    using Handler = std::function<void(const AnimationEventArg&)>;
    using PlainHandler = std::function<void()>;

    // The object's AnimationEvents, added when it has none.
    static AnimationEvents& Of(GameObject& object);

    // False (nothing bound) without an owner, a name or a handler.
    bool Bind(std::string_view function, Component* owner, Handler handler);
    bool Bind(std::string_view function, Component* owner, PlainHandler handler);
    // Removes every handler of `owner` (all names, or one name).
    void Unbind(const Component* owner);
    void Unbind(std::string_view function, const Component* owner);

    bool HasHandler(std::string_view function) const;
    int handlerCount() const;

    // Calls the live handlers of e.function; false when none ran.
    bool Dispatch(const AnimationEventArg& e);

    AnimationEvents();
    // Storage for the component: a kept block when there is one.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
    // Each animator keeps one block ready from when it is built until it goes.
    static void KeepBlockFor();
    static void DropBlockFor();

    static constexpr std::size_t kInlineEntries = 4;

private:
    struct Entry {
        std::string_view function;  // the interned copy
        Ref<Component> owner;
        Handler handler;  // one of the two is set
        PlainHandler plain;
        bool bound = true;  // false once unbound; the entry goes at the next prune
    };
    static bool Live(const Entry& e);
    bool Add(std::string_view function, Component* owner, Handler handler, PlainHandler plain);
    void Prune();

    // The first entries (and a few binds made during a dispatch) live in the
    // component itself; more go to the heap.
    alignas(std::max_align_t) std::byte _inline[(kInlineEntries + 2) * sizeof(Entry) + 64];
    std::pmr::monotonic_buffer_resource _memory{_inline, sizeof _inline};
    // While a dispatch runs the entries neither move nor lose their handlers, so the
    // handlers are called in place; binds made meanwhile wait in _added.
    std::pmr::vector<Entry> _entries{&_memory};
    std::pmr::vector<Entry> _added{&_memory};
    int _dispatching = 0;
};

}  // namespace engine
