// ReactiveProperty<T>: a value that publishes its changes. A new subscriber gets
// the current value at once; setting an equal value (==) publishes nothing.
// IReadOnlyReactiveProperty<T> is the view handed to code that only observes.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/rx/observable.h"
#include "engine/rx/observer_list.h"

namespace engine::rx {

template <class T>
class IReadOnlyReactiveProperty {
public:
    virtual ~IReadOnlyReactiveProperty() = default;

    virtual const T& value() const = 0;
    // Current value at once, then every change.
    virtual Observable<T> AsObservable() const = 0;

    template <class... A>
    Subscription Subscribe(A&&... args) const {
        return AsObservable().Subscribe(std::forward<A>(args)...);
    }
};

template <class T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() : _core(std::make_shared<Core>(T{})) {}
    explicit ReactiveProperty(T initial) : _core(std::make_shared<Core>(std::move(initial))) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    // A moved-from property holds a default value and has no subscribers.
    ReactiveProperty(ReactiveProperty&& o) noexcept : _core(std::move(o._core)) { o._core = std::make_shared<Core>(T{}); }
    ReactiveProperty& operator=(ReactiveProperty&& o) noexcept {
        if (this != &o) std::swap(_core, o._core);
        return *this;
    }

    const T& value() const override { return _core->value; }

    // Publishes when the value differs from the held one. When a subscriber sets
    // the property again during the delivery, the newer value reaches everyone
    // and the rest of the older delivery is dropped.
    void SetValue(T v) {
        auto core = _core;
        if (core->value == v) return;
        core->value = std::move(v);
        const std::uint64_t version = ++core->version;
        const T published = core->value;
        core->list.Next(published, [&core, version] { return core->version != version; });
    }

    Observable<T> AsObservable() const override {
        return Observable<T>(std::weak_ptr<detail::ListSource<T>>(_core));
    }

    const IReadOnlyReactiveProperty<T>& AsReadOnly() const { return *this; }

private:
    struct Core final : detail::ListSource<T> {
        explicit Core(T v) : value(std::move(v)) {}
        detail::ObserverList<T> list;
        T value;
        std::uint64_t version = 0;

        Subscription Attach(const std::weak_ptr<detail::ListSource<T>>& self, Observer<T> o) override {
            auto id = list.Add(std::move(o));
            const T current = value;
            list.NextOne(id, current);
            return this->DetachOnDispose(self, id);
        }
        void Detach(std::uint64_t id) override { list.Remove(id); }
    };
    std::shared_ptr<Core> _core;
};

}  // namespace engine::rx
