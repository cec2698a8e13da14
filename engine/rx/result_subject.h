// ResultSubject<T>: one result, kept and replayed. The first OnNext stores the
// value, delivers it to the current subscribers and completes them; a later
// subscriber gets the value and the completion inside Subscribe. Further
// OnNext calls are ignored.
#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/rx/observable.h"
#include "engine/rx/observer_list.h"

namespace engine::rx {

template <class T>
class ResultSubject {
public:
    ResultSubject() : _core(std::make_shared<Core>()) {}
    ResultSubject(const ResultSubject&) = delete;
    ResultSubject& operator=(const ResultSubject&) = delete;
    ResultSubject(ResultSubject&& o) noexcept : _core(std::move(o._core)) { o._core = std::make_shared<Core>(); }
    ResultSubject& operator=(ResultSubject&& o) noexcept {
        if (this != &o) std::swap(_core, o._core);
        return *this;
    }

    // Returns false (and changes nothing) when a result or completion came first.
    bool OnNext(const T& value) {
        auto core = _core;
        if (core->completed) return false;
        core->completed = true;
        core->value = value;
        core->list.Next(*core->value);
        core->list.CompleteAll();
        return true;
    }
    bool OnNext()
        requires std::is_same_v<T, Unit>
    {
        return OnNext(Unit{});
    }
    // Completes without a result.
    void OnCompleted() {
        auto core = _core;
        if (core->completed) return;
        core->completed = true;
        core->list.CompleteAll();
    }

    bool hasValue() const { return _core->value.has_value(); }
    bool isCompleted() const { return _core->completed; }
    // Null until the result has arrived.
    const T* value() const { return _core->value ? &*_core->value : nullptr; }

    // Unlike a Subject's stream, this one keeps the result alive for late subscribers.
    Observable<T> AsObservable() const {
        return Observable<T>([core = _core](Observer<T> o) -> Subscription {
            if (core->completed) {
                if (core->value) o.OnNext(*core->value);
                o.OnCompleted();
                return {};
            }
            auto id = core->list.Add(std::move(o));
            return Subscription([w = std::weak_ptr<Core>(core), id] {
                if (auto c = w.lock()) c->list.Remove(id);
            });
        });
    }
    template <class... A>
    Subscription Subscribe(A&&... args) const {
        return AsObservable().Subscribe(std::forward<A>(args)...);
    }

private:
    struct Core {
        detail::ObserverList<T> list;
        std::optional<T> value;
        bool completed = false;
    };
    std::shared_ptr<Core> _core;
};

}  // namespace engine::rx
