// AnimationEvents: the named handlers that animation events call on an object.
//
// Components bind their handlers once, typically in OnCreate:
//   AnimationEvents::Of(gameObject()).Bind("PlaySound", this,
//       [this](const AnimationEventArg& e) { Play(e.intArg); });
// Every live handler bound to the event's function name runs, in bind order. A handler
// whose owner component is destroyed (or pending destruction) is never called and is
// dropped. Handlers run whether or not their owner is enabled.
#pragma once

#include <functional>
#include <string>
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

private:
    struct Entry {
        std::string function;
        Ref<Component> owner;
        Handler handler;
        bool bound = true;  // false once unbound; the entry goes at the next prune
    };
    static bool Live(const Entry& e);
    void Prune();

    // While a dispatch runs the entries neither move nor lose their handlers, so the
    // handlers are called in place; binds made meanwhile wait in _added.
    std::vector<Entry> _entries;
    std::vector<Entry> _added;
    int _dispatching = 0;
};

}  // namespace engine
