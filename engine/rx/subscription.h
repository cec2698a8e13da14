// Subscription: a move-only handle that ends one subscription when disposed or
// destroyed. DisposeBag: a holder that disposes many at once.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::rx {

class DisposeBag;

class [[nodiscard]] Subscription {
public:
    Subscription() = default;

    // Wraps the action that ends the subscription; it runs at most once.
    template <class F>
        requires(!std::same_as<std::decay_t<F>, Subscription> && std::invocable<std::decay_t<F>&>)
    explicit Subscription(F&& dispose)
        : _disposer(std::make_unique<Holder<std::decay_t<F>>>(std::forward<F>(dispose))) {}

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept = default;
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            auto old = std::move(_disposer);
            _disposer = std::move(o._disposer);
            if (old) old->Invoke();
        }
        return *this;
    }
    ~Subscription() { Dispose(); }

    // Safe to call repeatedly and from inside the subscription's own callbacks.
    void Dispose() {
        if (!_disposer) return;
        auto d = std::move(_disposer);
        d->Invoke();
    }

    // True once disposed, and for an empty handle.
    bool isDisposed() const { return _disposer == nullptr; }

    // Moves this handle into the bag.
    void AddTo(DisposeBag& bag);

private:
    struct IDisposer {
        virtual ~IDisposer() = default;
        virtual void Invoke() = 0;
    };
    template <class F>
    struct Holder final : IDisposer {
        template <class G>
        explicit Holder(G&& g) : fn(std::forward<G>(g)) {}
        void Invoke() override { fn(); }
        F fn;
    };

    std::unique_ptr<IDisposer> _disposer;
};

class DisposeBag {
public:
    DisposeBag() = default;
    DisposeBag(const DisposeBag&) = delete;
    DisposeBag& operator=(const DisposeBag&) = delete;
    DisposeBag(DisposeBag&&) noexcept = default;
    DisposeBag& operator=(DisposeBag&& o) noexcept {
        if (this != &o) {
            Clear();
            _items = std::move(o._items);
        }
        return *this;
    }
    ~DisposeBag() { Clear(); }

    void Add(Subscription s) {
        if (!s.isDisposed()) _items.push_back(std::move(s));
    }

    // Disposes everything held, in the order added. Subscriptions added while
    // clearing stay in the bag.
    void Clear() {
        auto items = std::move(_items);
        _items.clear();
        for (auto& s : items) s.Dispose();
    }

    std::size_t count() const { return _items.size(); }

private:
    std::vector<Subscription> _items;
};

inline void Subscription::AddTo(DisposeBag& bag) { bag.Add(std::move(*this)); }

}  // namespace engine::rx
