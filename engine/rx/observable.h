// Observable<T>: a cheap copyable stream description. Subscribing runs it for
// one subscriber and returns the Subscription that ends it. Single-stream
// operators are members and chain; sources and joins are free functions
// (sources.h, combine.h). Delivery is synchronous; there is no error channel.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/rx/frame_scheduler.h"
#include "engine/rx/observer.h"
#include "engine/rx/observer_list.h"
#include "engine/rx/subscription.h"
#include "engine/rx/unit.h"

namespace engine::rx {

template <class T>
class ConnectableObservable;

namespace detail {

// A source that keeps its subscribers in its own list (subjects, properties).
// A stream of one holds only a weak reference to it, so making, copying and
// subscribing to the stream allocates nothing.
template <class T>
class ListSource {
public:
    virtual ~ListSource() = default;
    // Adds a subscriber to the live source; `self` is the reference its subscription keeps.
    virtual Subscription Attach(const std::weak_ptr<ListSource>& self, Observer<T> observer) = 0;
    virtual void Detach(std::uint64_t id) = 0;

protected:
    static Subscription DetachOnDispose(const std::weak_ptr<ListSource>& self, std::uint64_t id) {
        return Subscription([w = self, id] {
            if (auto s = w.lock()) s->Detach(id);
        });
    }
};

}  // namespace detail

template <class T>
class Observable {
public:
    using ValueType = T;
    using SubscribeFn = std::function<Subscription(Observer<T>)>;

    // A default stream never delivers anything.
    Observable() = default;
    explicit Observable(SubscribeFn subscribe) : _subscribe(std::move(subscribe)) {}
    // The stream of a list-backed source; it delivers nothing once the source is gone.
    explicit Observable(std::weak_ptr<detail::ListSource<T>> source)
        : _source(std::move(source)), _listBacked(true) {}

    Subscription Subscribe(Observer<T> observer) const {
        if (_listBacked) {
            auto source = _source.lock();  // kept alive while it calls back
            return source ? source->Attach(_source, std::move(observer)) : Subscription{};
        }
        if (!_subscribe) return {};
        return _subscribe(std::move(observer));
    }
    template <class N>
        requires(!std::same_as<std::decay_t<N>, Observer<T>>)
    Subscription Subscribe(N&& onNext) const {
        return Subscribe(Observer<T>{detail::MakeOnNext<T>(std::forward<N>(onNext)), nullptr});
    }
    template <class N, class C>
    Subscription Subscribe(N&& onNext, C&& onCompleted) const {
        return Subscribe(Observer<T>{detail::MakeOnNext<T>(std::forward<N>(onNext)),
                                     std::function<void()>(std::forward<C>(onCompleted))});
    }

    // Values for which pred(value) holds.
    template <class P>
    Observable<T> Where(P pred) const;
    // fn(value) for every value.
    template <class F>
    Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> Select(F fn) const;
    // The first `count` values, then completion; the source is disposed at once.
    Observable<T> Take(int count) const;
    Observable<T> First() const { return Take(1); }
    // Drops the first `count` values, a replayed value included.
    Observable<T> Skip(int count) const;
    // Drops a value equal to the one delivered just before it.
    Observable<T> DistinctUntilChanged() const;
    Observable<Unit> AsUnitObservable() const {
        return Select([](const T&) { return Unit{}; });
    }

    // Re-delivers each value (and the completion) later on a FrameScheduler:
    // `frames` Advances later (at least one), or after seconds of scaled time
    // (frozen at time scale 0) or of unscaled time. Without a scheduler (none
    // given, no current one) the stream delivers nothing. Disposal cancels
    // everything still pending.
    Observable<T> DelayFrame(int frames, FrameScheduler* scheduler = nullptr) const;
    Observable<T> Delay(double seconds, FrameScheduler* scheduler = nullptr) const;
    Observable<T> DelayRealtime(double seconds, FrameScheduler* scheduler = nullptr) const;

    // Hot multicast: one subscription to this stream shared by every subscriber
    // of the result once it is connected; nothing is replayed.
    ConnectableObservable<T> Publish() const;
    // Publish, connected while it has subscribers.
    Observable<T> Share() const;

private:
    SubscribeFn _subscribe;
    std::weak_ptr<detail::ListSource<T>> _source;
    bool _listBacked = false;
};

namespace detail {

// The downstream end of an operator: forwards until completed or disposed, and
// owns the operator's subscriptions to its sources.
template <class U>
class Sink {
public:
    explicit Sink(Observer<U> down) : _down(std::move(down)) {}

    bool done() const { return _done; }

    void Emit(const U& value) {
        if (!_done) _down.OnNext(value);
    }
    void Complete() {
        if (_done) return;
        _done = true;
        ReleaseUpstream();
        _down.OnCompleted();
    }
    void Dispose() {
        _done = true;
        ReleaseUpstream();
    }
    // A source that completed the sink during its own Subscribe is disposed here.
    void AddUpstream(Subscription s) {
        if (_done) {
            s.Dispose();
            return;
        }
        _upstream.push_back(std::move(s));
    }

private:
    void ReleaseUpstream() {
        auto ups = std::move(_upstream);
        _upstream.clear();
        for (auto& s : ups) s.Dispose();
    }

    Observer<U> _down;
    std::vector<Subscription> _upstream;
    bool _done = false;
};

// Builds a one-source operator from `op`, copied for each subscription:
// op.OnNext(value, sink) and op.OnCompleted(sink).
template <class U, class T, class Op>
Observable<U> Lift(Observable<T> source, Op op) {
    return Observable<U>([source = std::move(source), op = std::move(op)](Observer<U> down) -> Subscription {
        struct State : Sink<U> {
            State(Observer<U> d, Op o) : Sink<U>(std::move(d)), op(std::move(o)) {}
            Op op;
        };
        auto st = std::make_shared<State>(std::move(down), op);
        st->AddUpstream(source.Subscribe(Observer<T>{
            [st](const T& v) {
                if (!st->done()) st->op.OnNext(v, static_cast<Sink<U>&>(*st));
            },
            [st] {
                if (!st->done()) st->op.OnCompleted(static_cast<Sink<U>&>(*st));
            }}));
        return Subscription([st] { st->Dispose(); });
    });
}

struct OpBase {
    template <class S>
    void OnCompleted(S& sink) {
        sink.Complete();
    }
};

inline std::shared_ptr<SchedulerCore> ResolveScheduler(bool hasFixed, const std::weak_ptr<SchedulerCore>& fixed) {
    if (hasFixed) return fixed.lock();
    FrameScheduler* current = FrameScheduler::Current();
    return current ? current->core().lock() : nullptr;
}

// When something runs on a scheduler: a frame count or seconds on one clock.
struct Due {
    SchedulerCore::Kind kind = SchedulerCore::Kind::Frames;
    int frames = 1;
    double seconds = 0.0;

    std::uint64_t Schedule(SchedulerCore& core, std::function<void()> action) const {
        if (kind == SchedulerCore::Kind::Frames) return core.AddFrames(frames, std::move(action));
        return core.AddSeconds(seconds, kind == SchedulerCore::Kind::Realtime, std::move(action));
    }
};

template <class T>
Observable<T> DelayOn(Observable<T> source, Due due, FrameScheduler* scheduler) {
    const bool hasFixed = scheduler != nullptr;
    std::weak_ptr<SchedulerCore> fixed = hasFixed ? scheduler->core() : std::weak_ptr<SchedulerCore>{};
    return Observable<T>([source = std::move(source), due, hasFixed, fixed](Observer<T> down) -> Subscription {
        auto core = ResolveScheduler(hasFixed, fixed);
        if (!core) return {};
        struct State : Sink<T> {
            using Sink<T>::Sink;
            std::weak_ptr<SchedulerCore> scheduler;
            std::map<std::uint64_t, Subscription> pending;
            std::uint64_t nextKey = 0;

            void Later(const Due& d, const std::shared_ptr<State>& self, std::function<void(State&)> what) {
                auto c = scheduler.lock();
                if (!c || this->done()) return;
                std::uint64_t key = nextKey++;
                std::uint64_t seq = d.Schedule(*c, [self, key, what = std::move(what)] {
                    auto token = self->pending.extract(key);  // already off the scheduler
                    what(*self);
                });
                pending.emplace(key, MakeCancelToken(c, seq));
            }
            void Cancel() {
                this->Dispose();
                auto p = std::move(pending);
                pending.clear();
            }
        };
        auto st = std::make_shared<State>(std::move(down));
        st->scheduler = core;
        std::weak_ptr<State> w = st;
        st->AddUpstream(source.Subscribe(Observer<T>{
            [w, due](const T& v) {
                if (auto s = w.lock()) s->Later(due, s, [v](State& self) { self.Emit(v); });
            },
            [w, due] {
                if (auto s = w.lock()) s->Later(due, s, [](State& self) { self.Complete(); });
            }}));
        return Subscription([st] { st->Cancel(); });
    });
}

// Shared by Publish and Share: one connection to the source, many subscribers.
template <class T>
struct PublishState : std::enable_shared_from_this<PublishState<T>> {
    explicit PublishState(Observable<T> src) : source(std::move(src)) {}

    ObserverList<T> list;
    Observable<T> source;
    Subscription connection;
    bool connected = false;
    bool everConnected = false;
    bool completed = false;
    int refCount = 0;

    void Connect() {
        connected = true;
        everConnected = true;
        std::weak_ptr<PublishState> w = this->shared_from_this();
        Subscription s = source.Subscribe(Observer<T>{
            [w](const T& v) {
                if (auto st = w.lock(); st && !st->completed) st->list.Next(v);
            },
            [w] {
                if (auto st = w.lock()) st->Finish();
            }});
        if (connected && !completed) connection = std::move(s);
    }
    void Disconnect() {
        connected = false;
        auto c = std::move(connection);
    }
    void Finish() {
        if (completed) return;
        completed = true;
        connected = false;
        list.CompleteAll();
        auto c = std::move(connection);
    }
    static Subscription Attach(const std::shared_ptr<PublishState>& self, Observer<T> o, bool refCounted) {
        if (self->completed) {
            o.OnCompleted();
            return {};
        }
        auto id = self->list.Add(std::move(o));
        if (refCounted && ++self->refCount == 1 && !self->connected) self->Connect();
        // The subscription keeps the state (and so the connection) alive.
        return Subscription([self, id, refCounted] {
            self->list.Remove(id);
            if (refCounted && --self->refCount == 0) self->Disconnect();
        });
    }
};

}  // namespace detail

// The result of Publish: subscribers attach first, Connect starts the source once.
// The connection lasts while this object, a stream made from it, or a
// subscription to it exists, or until Disconnect.
template <class T>
class ConnectableObservable {
public:
    explicit ConnectableObservable(Observable<T> source)
        : _state(std::make_shared<detail::PublishState<T>>(std::move(source))) {}

    // Subscribes to the source; only the first call does anything.
    bool Connect() {
        auto st = _state;
        if (st->everConnected) return false;
        st->Connect();
        return true;
    }
    void Disconnect() { _state->Disconnect(); }
    bool isConnected() const { return _state->connected; }

    Observable<T> AsObservable() const {
        return Observable<T>([st = _state](Observer<T> o) {
            return detail::PublishState<T>::Attach(st, std::move(o), false);
        });
    }
    template <class... A>
    Subscription Subscribe(A&&... args) const {
        return AsObservable().Subscribe(std::forward<A>(args)...);
    }

private:
    std::shared_ptr<detail::PublishState<T>> _state;
};

template <class T>
template <class P>
Observable<T> Observable<T>::Where(P pred) const {
    struct Op : detail::OpBase {
        P pred;
        void OnNext(const T& v, detail::Sink<T>& s) {
            if (pred(v)) s.Emit(v);
        }
    };
    return detail::Lift<T>(*this, Op{{}, std::move(pred)});
}

template <class T>
template <class F>
Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> Observable<T>::Select(F fn) const {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    struct Op : detail::OpBase {
        F fn;
        void OnNext(const T& v, detail::Sink<U>& s) { s.Emit(fn(v)); }
    };
    return detail::Lift<U>(*this, Op{{}, std::move(fn)});
}

template <class T>
Observable<T> Observable<T>::Take(int count) const {
    if (count <= 0) {
        return Observable<T>([](Observer<T> o) {
            o.OnCompleted();
            return Subscription{};
        });
    }
    struct Op : detail::OpBase {
        int remaining;
        void OnNext(const T& v, detail::Sink<T>& s) {
            if (remaining <= 0) return;
            --remaining;
            s.Emit(v);
            if (remaining == 0) s.Complete();
        }
    };
    return detail::Lift<T>(*this, Op{{}, count});
}

template <class T>
Observable<T> Observable<T>::Skip(int count) const {
    struct Op : detail::OpBase {
        int remaining;
        void OnNext(const T& v, detail::Sink<T>& s) {
            if (remaining > 0) {
                --remaining;
                return;
            }
            s.Emit(v);
        }
    };
    return detail::Lift<T>(*this, Op{{}, count});
}

template <class T>
Observable<T> Observable<T>::DistinctUntilChanged() const {
    struct Op : detail::OpBase {
        std::optional<T> last;
        void OnNext(const T& v, detail::Sink<T>& s) {
            if (last && *last == v) return;
            last = v;
            s.Emit(v);
        }
    };
    return detail::Lift<T>(*this, Op{{}, std::nullopt});
}

template <class T>
Observable<T> Observable<T>::DelayFrame(int frames, FrameScheduler* scheduler) const {
    return detail::DelayOn(*this, detail::Due{detail::SchedulerCore::Kind::Frames, frames, 0.0}, scheduler);
}

template <class T>
Observable<T> Observable<T>::Delay(double seconds, FrameScheduler* scheduler) const {
    return detail::DelayOn(*this, detail::Due{detail::SchedulerCore::Kind::Scaled, 0, seconds}, scheduler);
}

template <class T>
Observable<T> Observable<T>::DelayRealtime(double seconds, FrameScheduler* scheduler) const {
    return detail::DelayOn(*this, detail::Due{detail::SchedulerCore::Kind::Realtime, 0, seconds}, scheduler);
}

template <class T>
ConnectableObservable<T> Observable<T>::Publish() const {
    return ConnectableObservable<T>(*this);
}

template <class T>
Observable<T> Observable<T>::Share() const {
    auto st = std::make_shared<detail::PublishState<T>>(*this);
    return Observable<T>([st](Observer<T> o) { return detail::PublishState<T>::Attach(st, std::move(o), true); });
}

}  // namespace engine::rx
