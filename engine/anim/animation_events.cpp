#include "engine/anim/animation_events.h"

#include <algorithm>

namespace engine {

AnimationEvents& AnimationEvents::Of(GameObject& object) {
    if (auto* e = object.GetComponent<AnimationEvents>()) return *e;
    return *object.AddComponent<AnimationEvents>();
}

bool AnimationEvents::Bind(std::string_view function, Component* owner, Handler handler) {
    if (function.empty() || owner == nullptr || owner->destroyPending() || !handler) return false;
    _entries.push_back({std::string(function), Ref<Component>(owner), std::move(handler)});
    return true;
}

bool AnimationEvents::Bind(std::string_view function, Component* owner, PlainHandler handler) {
    if (!handler) return false;
    return Bind(function, owner, Handler([h = std::move(handler)](const AnimationEventArg&) { h(); }));
}

void AnimationEvents::Unbind(const Component* owner) {
    for (auto& e : _entries)
        if (e.owner.Get() == owner) e.handler = nullptr;
    Prune();
}

void AnimationEvents::Unbind(std::string_view function, const Component* owner) {
    for (auto& e : _entries)
        if (e.owner.Get() == owner && e.function == function) e.handler = nullptr;
    Prune();
}

bool AnimationEvents::Live(const Entry& e) {
    if (!e.handler) return false;
    Component* c = e.owner.Get();
    return c != nullptr && !c->destroyPending();
}

bool AnimationEvents::HasHandler(std::string_view function) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.function == function && Live(e); });
}

int AnimationEvents::handlerCount() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), Live));
}

bool AnimationEvents::Dispatch(const AnimationEventArg& e) {
    bool ran = false;
    ++_dispatching;
    // Handlers bound meanwhile wait for the next event; the entry may move, so copy.
    for (std::size_t i = 0, n = _entries.size(); i < n; ++i) {
        if (_entries[i].function != e.function || !Live(_entries[i])) continue;
        Handler h = _entries[i].handler;
        ran = true;
        h(e);
    }
    --_dispatching;
    Prune();
    return ran;
}

void AnimationEvents::Prune() {
    if (_dispatching > 0) return;
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [](const Entry& e) { return !e.handler || e.owner.Get() == nullptr; }),
                   _entries.end());
}

}  // namespace engine
