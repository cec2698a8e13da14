// Observer<T>: the two callbacks a subscriber hands to a stream.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace engine::rx {

template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;

    void OnNext(const T& value) const {
        if (onNext) onNext(value);
    }
    void OnCompleted() const {
        if (onCompleted) onCompleted();
    }
};

namespace detail {

// Accepts a callable taking the value, or one taking nothing (handy for Unit streams).
template <class T, class F>
std::function<void(const T&)> MakeOnNext(F&& f) {
    using Fn = std::decay_t<F>;
    if constexpr (std::is_invocable_v<Fn&, const T&>) {
        return std::function<void(const T&)>(std::forward<F>(f));
    } else {
        static_assert(std::is_invocable_v<Fn&>, "onNext must take the value or nothing");
        return [g = Fn(std::forward<F>(f))](const T&) mutable { g(); };
    }
}

}  // namespace detail
}  // namespace engine::rx
