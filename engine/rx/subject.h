// Subject<T>: an event source. OnNext delivers at once, in subscription order,
// to the current subscribers; nothing is kept for later ones. After OnCompleted
// values are ignored and a new subscriber is only told it completed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/rx/observable.h"
#include "engine/rx/observer_list.h"

namespace engine::rx {

template <class T>
class Subject {
public:
    Subject() : _core(std::make_shared<Core>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    // A moved-from subject is a fresh one with no subscribers.
    Subject(Subject&& o) noexcept : _core(std::move(o._core)) { o._core = std::make_shared<Core>(); }
    Subject& operator=(Subject&& o) noexcept {
        if (this != &o) std::swap(_core, o._core);
        return *this;
    }

    void OnNext(const T& value) {
        auto core = _core;  // a handler may destroy this subject
        if (!core->completed) core->list.Next(value);
    }
    void OnNext()
        requires std::is_same_v<T, Unit>
    {
        OnNext(Unit{});
    }
    void OnCompleted() {
        auto core = _core;
        if (core->completed) return;
        core->completed = true;
        core->list.CompleteAll();
    }

    bool isCompleted() const { return _core->completed; }
    bool hasObservers() const { return _core->list.count() > 0; }
    std::size_t observerCount() const { return _core->list.count(); }

    // The stream does not keep the subject alive; once it is gone the stream
    // delivers nothing.
    Observable<T> AsObservable() const { return Observable<T>(std::weak_ptr<detail::ListSource<T>>(_core)); }
    template <class... A>
    Subscription Subscribe(A&&... args) const {
        return AsObservable().Subscribe(std::forward<A>(args)...);
    }

private:
    struct Core final : detail::ListSource<T> {
        detail::ObserverList<T> list;
        bool completed = false;

        Subscription Attach(const std::weak_ptr<detail::ListSource<T>>& self, Observer<T> o) override {
            if (completed) {
                o.OnCompleted();
                return {};
            }
            return this->DetachOnDispose(self, list.Add(std::move(o)));
        }
        void Detach(std::uint64_t id) override { list.Remove(id); }
    };
    std::shared_ptr<Core> _core;
};

}  // namespace engine::rx
