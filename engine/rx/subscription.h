// Subscription: a move-only handle that ends one subscription when disposed or
// destroyed. DisposeBag: a holder that disposes many at once.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::rx {

class DisposeBag;

class [[nodiscard]] Subscription {
public:
    Subscription() = default;

    // Wraps the action that ends the subscription; it runs at most once. Small
    // actions are held inline; larger ones on the heap.
    template <class F>
        requires(!std::same_as<std::decay_t<F>, Subscription> && std::invocable<std::decay_t<F>&>)
    explicit Subscription(F&& dispose) {
        using Fn = std::decay_t<F>;
        if constexpr (kFitsInline<Fn>) {
            ::new (static_cast<void*>(_buffer)) Fn(std::forward<F>(dispose));
            _ops = &kOps<Fn>;
        } else {
            ::new (static_cast<void*>(_buffer)) Boxed<Fn>{std::make_unique<Fn>(std::forward<F>(dispose))};
            _ops = &kOps<Boxed<Fn>>;
        }
    }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept { TakeFrom(o); }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Subscription old(std::move(*this));
            TakeFrom(o);
            // `old` runs its action here, after this handle holds the new one.
        }
        return *this;
    }
    ~Subscription() { Dispose(); }

    // Safe to call repeatedly and from inside the subscription's own callbacks.
    void Dispose() {
        if (_ops == nullptr) return;
        const Ops* ops = _ops;
        alignas(void*) unsigned char action[kInlineSize];
        ops->relocate(action, _buffer);
        _ops = nullptr;
        ops->run(action);
    }

    // True once disposed, and for an empty handle.
    bool isDisposed() const { return _ops == nullptr; }

    // Moves this handle into the bag.
    void AddTo(DisposeBag& bag);

private:
    static constexpr std::size_t kInlineSize = 4 * sizeof(void*);

    template <class Fn>
    static constexpr bool kFitsInline = sizeof(Fn) <= kInlineSize && alignof(Fn) <= alignof(void*) &&
                                        std::is_nothrow_move_constructible_v<Fn>;

    template <class Fn>
    struct Boxed {
        std::unique_ptr<Fn> fn;
        void operator()() { (*fn)(); }
    };

    struct Ops {
        // Move-constructs the action into `to` and destroys the one at `from`.
        void (*relocate)(void* to, void* from) noexcept;
        // Runs the action, then destroys it.
        void (*run)(void* action);
    };
    template <class Fn>
    static void Relocate(void* to, void* from) noexcept {
        Fn* src = std::launder(static_cast<Fn*>(from));
        ::new (to) Fn(std::move(*src));
        src->~Fn();
    }
    template <class Fn>
    static void Run(void* action) {
        Fn* fn = std::launder(static_cast<Fn*>(action));
        struct Destroy {
            Fn* fn;
            ~Destroy() { fn->~Fn(); }
        } destroy{fn};
        (*fn)();
    }
    template <class Fn>
    static constexpr Ops kOps{&Relocate<Fn>, &Run<Fn>};

    void TakeFrom(Subscription& o) noexcept {
        if (o._ops == nullptr) return;
        o._ops->relocate(_buffer, o._buffer);
        _ops = o._ops;
        o._ops = nullptr;
    }

    alignas(void*) unsigned char _buffer[kInlineSize];
    const Ops* _ops = nullptr;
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
