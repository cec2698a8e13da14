#include "engine/anim/animation_events.h"

#include <algorithm>

namespace engine {

AnimationEvents& AnimationEvents::Of(GameObject& object) {
    if (auto* e = object.GetComponent<AnimationEvents>()) return *e;
    return *object.AddComponent<AnimationEvents>();
}

bool AnimationEvents::Bind(std::string_view function, Component* owner, Handler handler) {
    if (function.empty() || owner == nullptr || owner->destroyPending() || !handler) return false;
    (_dispatching > 0 ? _added : _entries).push_back({std::string(function), Ref<Component>(owner), std::move(handler)});
    return true;
}

bool AnimationEvents::Bind(std::string_view function, Component* owner, PlainHandler handler) {
    if (!handler) return false;
    return Bind(function, owner, Handler([h = std::move(handler)](const AnimationEventArg&) { h(); }));
}

void AnimationEvents::Unbind(const Component* owner) {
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
        if (entry.function != e.function || !Live(entry)) continue;
        ran = true;
        entry.handler(e);
    }
    --_dispatching;
    Prune();
    return ran;
}

void AnimationEvents::Prune() {
    if (_dispatching > 0) return;
    std::erase_if(_entries, [](const Entry& e) { return !e.bound || e.owner.Get() == nullptr; });
    if (_added.empty()) return;
    for (Entry& e : _added)
        if (e.bound && e.owner.Get() != nullptr) _entries.push_back(std::move(e));
    _added.clear();
}

}  // namespace engine
