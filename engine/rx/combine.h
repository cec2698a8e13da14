// Joins of several streams: Merge, Zip and WhenAllCompleted.
#pragma once

#include <concepts>
#include <cstddef>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/rx/unit.h"

namespace engine::rx {

// Every value of every source as it comes; completes once all sources have.
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    // The state is made inside the lambda, so each run of it counts its own completions; the
    // handlers share it through st.
    return Observable<T>([sources = std::move(sources)](Observer<T> down) -> Subscription {
        struct State : detail::Sink<T> {
            using detail::Sink<T>::Sink;
            std::size_t remaining = 0;
        };
        auto st = std::make_shared<State>(std::move(down));
        // Set to the full count before the first Subscribe, because a source may complete inside
        // that call. Counting up while subscribing could reach zero while later sources are still
        // to come.
        st->remaining = sources.size();
        if (sources.empty()) st->Complete();
        for (const auto& src : sources) {
            // A source can end the join while it is being subscribed; the remaining ones are then
            // left alone.
            if (st->done()) break;
            st->AddUpstream(src.Subscribe(Observer<T>{
                [st](const T& v) { st->Emit(v); },
                [st] {
                    if (--st->remaining == 0) st->Complete();
                }}));
        }
        return Subscription([st] { st->Dispose(); });
    });
}

// All arguments must have the same element type; they are only gathered into a list for the
// overload above.
template <class T, class... Rest>
    requires(std::same_as<Rest, Observable<T>> && ...)
Observable<T> Merge(const Observable<T>& first, const Rest&... rest) {
    return Merge(std::vector<Observable<T>>{first, rest...});
}

// Pairs the k-th value of every source into one list in source order, sent
// when every source has delivered its k-th value. Completes when a source has
// completed and none of its values is left waiting (or with no sources).
template <class T>
Observable<std::vector<T>> Zip(std::vector<Observable<T>> sources) {
    using List = std::vector<T>;
    return Observable<List>([sources = std::move(sources)](Observer<List> down) -> Subscription {
        // Keeps one queue per source. Between deliveries at least one queue is empty, because a
        // full row is taken out as soon as it exists. So one incoming value completes at most one
        // row, and OnValue needs no loop over rows.
        struct State : detail::Sink<List> {
            using detail::Sink<List>::Sink;
            std::vector<std::deque<T>> queues;
            std::vector<bool> completed;

            // Needed after a delivery as well as on completion: taking a row out may drain a
            // source that completed earlier. For example, a sends 1 and completes, then b sends 2;
            // the list {1, 2} goes out, a's queue is now empty, and the join completes although b
            // is still open.
            void CheckEnd() {
                for (std::size_t i = 0; i < queues.size(); ++i) {
                    if (completed[i] && queues[i].empty()) {
                        this->Complete();
                        return;
                    }
                }
            }
            void OnValue(std::size_t i, const T& v) {
                // Values that come after the end are dropped instead of piling up in a queue.
                if (this->done()) return;
                queues[i].push_back(v);
                for (const auto& q : queues) {
                    if (q.empty()) return;
                }
                List list;
                list.reserve(queues.size());
                // The row leaves the queues before Emit, so a handler that makes a source send
                // again during delivery finds them already advanced and cannot get the same values
                // twice.
                for (auto& q : queues) {
                    list.push_back(std::move(q.front()));
                    q.pop_front();
                }
                this->Emit(list);
                CheckEnd();
            }
            void OnDone(std::size_t i) {
                completed[i] = true;
                // With nothing queued, this source can fill no further row, so values waiting in
                // the other queues are abandoned. If it still has values, the end is left to
                // CheckEnd.
                if (queues[i].empty()) this->Complete();
            }
        };
        auto st = std::make_shared<State>(std::move(down));
        // Both lists are sized before any source is subscribed, because a source that delivers
        // inside Subscribe indexes them at once.
        st->queues.resize(sources.size());
        st->completed.assign(sources.size(), false);
        if (sources.empty()) st->Complete();
        for (std::size_t i = 0; i < sources.size(); ++i) {
            if (st->done()) break;
            st->AddUpstream(sources[i].Subscribe(Observer<T>{
                [st, i](const T& v) { st->OnValue(i, v); },
                [st, i] { st->OnDone(i); }}));
        }
        return Subscription([st] { st->Dispose(); });
    });
}

template <class T, class... Rest>
    requires(std::same_as<Rest, Observable<T>> && ...)
Observable<std::vector<T>> Zip(const Observable<T>& first, const Rest&... rest) {
    return Zip(std::vector<Observable<T>>{first, rest...});
}

// One Unit, then completion, once every source has completed (at once with none).
inline Observable<Unit> WhenAllCompleted(std::vector<Observable<Unit>> sources) {
    return Observable<Unit>([sources = std::move(sources)](Observer<Unit> down) -> Subscription {
        struct State : detail::Sink<Unit> {
            using detail::Sink<Unit>::Sink;
            std::size_t remaining = 0;
            void Finish() {
                Emit(Unit{});
                Complete();
            }
        };
        auto st = std::make_shared<State>(std::move(down));
        st->remaining = sources.size();
        // With no sources, no completion handler would ever run to call Finish.
        if (sources.empty()) st->Finish();
        for (const auto& src : sources) {
            if (st->done()) break;
            // Values are ignored (no value handler); only completions count down.
            st->AddUpstream(src.Subscribe(Observer<Unit>{nullptr, [st] {
                                                             if (--st->remaining == 0) st->Finish();
                                                         }}));
        }
        return Subscription([st] { st->Dispose(); });
    });
}

// Lists of Unit streams go straight to the overload above; other types are reduced to Unit streams
// first, so one counting state serves them all.
template <class T>
    requires(!std::same_as<T, Unit>)
Observable<Unit> WhenAllCompleted(const std::vector<Observable<T>>& sources) {
    std::vector<Observable<Unit>> units;
    units.reserve(sources.size());
    for (const auto& s : sources) units.push_back(s.AsUnitObservable());
    return WhenAllCompleted(std::move(units));
}

// The sources may differ in element type, since only their completion matters.
template <class... Ts>
Observable<Unit> WhenAllCompleted(const Observable<Ts>&... sources) {
    return WhenAllCompleted(std::vector<Observable<Unit>>{sources.AsUnitObservable()...});
}

}  // namespace engine::rx
