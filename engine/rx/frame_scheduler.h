// FrameScheduler: runs delayed actions on frame counts or on seconds of scaled
// or unscaled time. The engine calls Advance once per frame; everything that has
// fallen due runs in a fixed order: frame items, then scaled-time items, then
// real-time items, each by due time and then by scheduling order. An action
// scheduled while Advance runs waits at least for the next Advance.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/rx/subscription.h"

namespace engine::rx {

namespace detail {

class SchedulerCore {
public:
    enum class Kind : std::uint8_t { Frames = 0, Scaled = 1, Realtime = 2 };

    // Slack for comparing accumulated time with a due time (sums of frame deltas
    // rarely hit a round number exactly).
    static constexpr double kTimeEpsilon = 1e-9;

    std::uint64_t Add(Kind kind, std::int64_t dueFrame, double dueTime, std::function<void()> action) {
        std::uint64_t seq = _nextSeq++;
        _items.emplace(seq, Item{kind, dueFrame, dueTime, std::move(action)});
        return seq;
    }

    std::uint64_t AddFrames(int frames, std::function<void()> action) {
        return Add(Kind::Frames, _frame + std::max(frames, 1), 0.0, std::move(action));
    }

    std::uint64_t AddSeconds(double seconds, bool realtime, std::function<void()> action) {
        double now = realtime ? _unscaledTime : _time;
        double delay = seconds > 0.0 ? seconds : 0.0;
        return Add(realtime ? Kind::Realtime : Kind::Scaled, 0, now + delay, std::move(action));
    }

    void Cancel(std::uint64_t seq) {
        auto it = _items.find(seq);
        if (it == _items.end()) return;
        auto node = _items.extract(it);  // action destroyed after the map is consistent
    }

    int Advance(double scaledDt, double unscaledDt) {
        if (_advancing) return 0;
        _advancing = true;
        ++_frame;
        _time += scaledDt > 0.0 ? scaledDt : 0.0;
        _unscaledTime += unscaledDt > 0.0 ? unscaledDt : 0.0;

        const std::uint64_t limit = _nextSeq;
        std::vector<DueKey>& due = _due;
        due.clear();
        for (const auto& [seq, item] : _items) {
            if (seq >= limit) break;
            if (IsDue(item)) due.push_back({item.kind, item.dueFrame, item.dueTime, seq});
        }
        std::sort(due.begin(), due.end());

        int fired = 0;
        for (const DueKey& key : due) {
            auto it = _items.find(key.seq);
            if (it == _items.end()) continue;  // cancelled by an earlier action
            std::function<void()> action = std::move(it->second.action);
            {
                auto node = _items.extract(it);
            }
            ++fired;
            if (action) action();
        }
        _advancing = false;
        return fired;
    }

    std::int64_t frameCount() const { return _frame; }
    double time() const { return _time; }
    double unscaledTime() const { return _unscaledTime; }
    std::size_t pendingCount() const { return _items.size(); }
    bool isAdvancing() const { return _advancing; }

private:
    struct Item {
        Kind kind;
        std::int64_t dueFrame;
        double dueTime;
        std::function<void()> action;
    };
    struct DueKey {
        Kind kind;
        std::int64_t dueFrame;
        double dueTime;
        std::uint64_t seq;
        bool operator<(const DueKey& o) const {
            return std::tie(kind, dueFrame, dueTime, seq) < std::tie(o.kind, o.dueFrame, o.dueTime, o.seq);
        }
    };

    bool IsDue(const Item& item) const {
        switch (item.kind) {
            case Kind::Frames: return _frame >= item.dueFrame;
            case Kind::Scaled: return _time + kTimeEpsilon >= item.dueTime;
            case Kind::Realtime: return _unscaledTime + kTimeEpsilon >= item.dueTime;
        }
        return false;
    }

    std::map<std::uint64_t, Item> _items;
    std::vector<DueKey> _due;  // Advance's buffer, kept between frames
    std::uint64_t _nextSeq = 1;
    std::int64_t _frame = 0;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    bool _advancing = false;
};

inline Subscription MakeCancelToken(const std::shared_ptr<SchedulerCore>& core, std::uint64_t seq) {
    return Subscription([w = std::weak_ptr<SchedulerCore>(core), seq] {
        if (auto c = w.lock()) c->Cancel(seq);
    });
}

}  // namespace detail

class FrameScheduler {
public:
    FrameScheduler() : _core(std::make_shared<detail::SchedulerCore>()) {}
    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;
    ~FrameScheduler() {
        if (_current == this) _current = nullptr;
    }

    // Runs `action` in the Advance that is `frames` frames ahead (at least the next one).
    Subscription ScheduleFrames(int frames, std::function<void()> action) {
        return detail::MakeCancelToken(_core, _core->AddFrames(frames, std::move(action)));
    }

    // Runs `action` once `seconds` of scaled (or, when `realtime`, unscaled) time
    // have passed, at the earliest in the next Advance.
    Subscription ScheduleSeconds(double seconds, bool realtime, std::function<void()> action) {
        return detail::MakeCancelToken(_core, _core->AddSeconds(seconds, realtime, std::move(action)));
    }

    // One frame: scaledDt is the frame's delta times the time scale (0 while paused).
    // Returns the number of actions run; a nested call does nothing and returns 0.
    int Advance(double scaledDt, double unscaledDt) {
        auto keep = _core;
        return keep->Advance(scaledDt, unscaledDt);
    }

    std::int64_t frameCount() const { return _core->frameCount(); }
    double time() const { return _core->time(); }
    double unscaledTime() const { return _core->unscaledTime(); }
    std::size_t pendingCount() const { return _core->pendingCount(); }
    bool isAdvancing() const { return _core->isAdvancing(); }

    // The scheduler the time operators use when none is passed to them.
    static FrameScheduler* Current() { return _current; }
    static void SetCurrent(FrameScheduler* scheduler) { _current = scheduler; }

    // For operators that must not outlive the scheduler.
    std::weak_ptr<detail::SchedulerCore> core() const { return _core; }

private:
    std::shared_ptr<detail::SchedulerCore> _core;
    inline static FrameScheduler* _current = nullptr;
};

}  // namespace engine::rx
