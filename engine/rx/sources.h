// Stream sources: Return, Empty, Never and the timers.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/rx/frame_scheduler.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"

namespace engine::rx {

// One value, then completion, both inside Subscribe.
template <class V>
Observable<std::decay_t<V>> Return(V&& value) {
    using T = std::decay_t<V>;
    return Observable<T>([v = T(std::forward<V>(value))](Observer<T> o) {
        o.OnNext(v);
        o.OnCompleted();
        return Subscription{};
    });
}
inline Observable<Unit> Return() { return Return(Unit{}); }

// Completion only, inside Subscribe.
template <class T>
Observable<T> Empty() {
    return Observable<T>([](Observer<T> o) {
        o.OnCompleted();
        return Subscription{};
    });
}

// Nothing, ever.
template <class T>
Observable<T> Never() {
    return Observable<T>();
}

namespace detail {

inline Observable<Unit> TimerOn(Due due, FrameScheduler* scheduler) {
    const bool hasFixed = scheduler != nullptr;
    std::weak_ptr<SchedulerCore> fixed = hasFixed ? scheduler->core() : std::weak_ptr<SchedulerCore>{};
    return Observable<Unit>([due, hasFixed, fixed](Observer<Unit> down) -> Subscription {
        auto core = ResolveScheduler(hasFixed, fixed);
        if (!core) return {};
        auto st = std::make_shared<Sink<Unit>>(std::move(down));
        std::weak_ptr<Sink<Unit>> w = st;
        std::uint64_t seq = due.Schedule(*core, [w] {
            if (auto s = w.lock()) {
                s->Emit(Unit{});
                s->Complete();
            }
        });
        st->AddUpstream(MakeCancelToken(core, seq));
        return Subscription([st] { st->Dispose(); });
    });
}

}  // namespace detail

// One Unit after `seconds` of scaled time (frozen at time scale 0), then completion.
inline Observable<Unit> Timer(double seconds, FrameScheduler* scheduler = nullptr) {
    return detail::TimerOn(detail::Due{detail::SchedulerCore::Kind::Scaled, 0, seconds}, scheduler);
}
// The same on unscaled time: it runs on while the game is paused.
inline Observable<Unit> TimerRealtime(double seconds, FrameScheduler* scheduler = nullptr) {
    return detail::TimerOn(detail::Due{detail::SchedulerCore::Kind::Realtime, 0, seconds}, scheduler);
}
// One Unit `frames` Advances later (at least one), then completion.
inline Observable<Unit> TimerFrame(int frames, FrameScheduler* scheduler = nullptr) {
    return detail::TimerOn(detail::Due{detail::SchedulerCore::Kind::Frames, frames, 0.0}, scheduler);
}

}  // namespace engine::rx
