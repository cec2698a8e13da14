// A join of N numbered one-shot results: onComplete publishes the list of all N
// results, in slot order, once every slot is filled, whatever the order of filling.
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/rx/combine.h"
#include "engine/rx/observable.h"
#include "engine/rx/sources.h"
#include "engine/rx/subject.h"

template <class T>
class UIProcessManager {
public:
    // One slot: its result, and whether it has been filled.
    class Work {
    public:
        // Stores the result, marks the slot filled and publishes the result.
        void OnComplete(const T& result) {
            _w = result;
            _r = true;
            _t.OnNext(result);
        }
        // Filled: the stored result at once, then completion. Else the next result.
        engine::rx::Observable<T> onComplete() const {
            if (_r) return engine::rx::Return(_w);
            return _t.AsObservable();
        }
        bool isCompleted() const { return _r; }
        const T& result() const { return _w; }

    private:
        engine::rx::Subject<T> _t;
        T _w{};
        bool _r = false;
    };

    explicit UIProcessManager(int num) : _w(num > 0 ? static_cast<std::size_t>(num) : 0u) {}

    int count() const { return static_cast<int>(_w.size()); }

    // Fills slot `no`; a number outside 0..count-1 is reported and ignored.
    void OnComplete(int no, const T& result) {
        if (no < 0 || no >= count()) {
            engine::Log::Dev("UIProcessManager: slot " + std::to_string(no) + " outside 0.." +
                             std::to_string(count() - 1));
            return;
        }
        _w[static_cast<std::size_t>(no)].OnComplete(result);
    }

    // Built anew on each read from the slots' streams; publishes one list.
    engine::rx::Observable<std::vector<T>> onComplete() const {
        std::vector<engine::rx::Observable<T>> sources;
        sources.reserve(_w.size());
        for (const Work& w : _w) sources.push_back(w.onComplete());
        return engine::rx::Zip(std::move(sources)).First();
    }

    Work& work(int no) { return _w.at(static_cast<std::size_t>(no)); }

private:
    std::vector<Work> _w;
};
