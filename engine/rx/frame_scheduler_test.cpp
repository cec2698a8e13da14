/*
 * Tests the frame scheduler and the delay and timer operators that run on it, with a clock moved
 * by hand. Each test schedules work, plays or pauses a number of frames, and checks what fired and
 * in which order. Play moves frames, scaled and unscaled time together, while Pause holds scaled
 * time still; the difference shows which clock an item follows. pendingCount shows that cancelled
 * work has really left the scheduler.
 */
#include "engine/rx/frame_scheduler.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/rx/sources.h"
#include "engine/rx/subject.h"
#include "engine/rx/test_recorder.h"

namespace engine::rx {
namespace {

// Sixty of these add up to one second and thirty to half a second, but only nearly, as 1/60 has no
// exact binary form. Tests that expect a firing on an exact frame rely on the scheduler's
// kTimeEpsilon.
constexpr double kDt = 1.0 / 60.0;

// Every test gets a fresh scheduler, so frame counts and times start at zero.
class FrameSchedulerTest : public ::testing::Test {
protected:
    // One frame of play (time scale 1) or of pause (time scale 0).
    int Play(int frames = 1) {
        int fired = 0;
        for (int i = 0; i < frames; ++i) fired += sched.Advance(kDt, kDt);
        return fired;
    }
    // Frames and unscaled time still advance here, so frame items and real-time items keep firing
    // during a pause.
    int Pause(int frames = 1) {
        int fired = 0;
        for (int i = 0; i < frames; ++i) fired += sched.Advance(0.0, kDt);
        return fired;
    }

    FrameScheduler sched;
    std::string log;
};

TEST_F(FrameSchedulerTest, FiresByDueTimeThenSchedulingOrder) {
    auto a = sched.ScheduleFrames(2, [&] { log += "a"; });
    auto b = sched.ScheduleFrames(1, [&] { log += "b"; });
    auto c = sched.ScheduleFrames(1, [&] { log += "c"; });
    auto d = sched.ScheduleSeconds(kDt, false, [&] { log += "d"; });
    auto e = sched.ScheduleSeconds(0.0, true, [&] { log += "e"; });
    // The kind of item sorts before its due time: e was due from the start but runs last, after
    // the frame items b and c and the scaled item d. Only a, due on frame 2, is left for the
    // second Play.
    EXPECT_EQ(Play(), 4);
    EXPECT_EQ(log, "bcde");
    EXPECT_EQ(Play(), 1);
    EXPECT_EQ(log, "bcdea");
    EXPECT_EQ(sched.pendingCount(), 0u);
}

TEST_F(FrameSchedulerTest, ItemScheduledDuringAdvanceWaitsForTheNextOne) {
    // Both delays must behave alike, because the scheduler raises a delay of 0 frames to 1.
    const int delays[] = {0, 1};
    for (int n : delays) {
        SCOPED_TRACE(n);
        std::int64_t firedAt = -1;
        Subscription inner;
        auto outer = sched.ScheduleFrames(1, [&] {
            inner = sched.ScheduleFrames(n, [&] { firedAt = sched.frameCount(); });
        });
        Play();
        // The frame count has already moved on when the outer action runs, so the inner item
        // counts from this frame.
        const std::int64_t scheduledAt = sched.frameCount();
        EXPECT_EQ(firedAt, -1);
        Play();
        EXPECT_EQ(firedAt, scheduledAt + 1);
    }
    // A delay of zero seconds is already due by its time, but the list of due items is collected
    // before the first action runs, so this one still waits for the next Advance.
    Subscription zeroSeconds;
    bool fired = false;
    auto outer = sched.ScheduleFrames(1, [&] { zeroSeconds = sched.ScheduleSeconds(0.0, false, [&] { fired = true; }); });
    Play();
    EXPECT_FALSE(fired);
    Play();
    EXPECT_TRUE(fired);
}

TEST_F(FrameSchedulerTest, CancelledItemsNeverFireEvenWhenCancelledByAnEarlierOne) {
    // Declared first so that the first action can name it. Both items are already on the due list
    // of the same Advance; the second is skipped because each item is looked up again just before
    // it runs.
    Subscription second;
    auto first = sched.ScheduleFrames(1, [&] {
        log += "1";
        second.Dispose();
    });
    second = sched.ScheduleFrames(1, [&] { log += "2"; });
    auto third = sched.ScheduleFrames(1, [&] { log += "3"; });
    third.Dispose();
    Play(2);
    EXPECT_EQ(log, "1");
    EXPECT_EQ(sched.pendingCount(), 0u);
}

TEST_F(FrameSchedulerTest, SecondsAccumulateWithoutDriftAndPauseFreezesOnlyScaledTime) {
    bool scaled = false, real = false;
    auto s = sched.ScheduleSeconds(1.0, false, [&] { scaled = true; });
    auto r = sched.ScheduleSeconds(1.0, true, [&] { real = true; });
    // Thirty played and 29 paused frames make 59 of unscaled time, one short of a second. Scaled
    // time stands at 30 frames, however long the pause lasts, and needs 30 more played ones.
    Play(30);
    Pause(29);
    EXPECT_FALSE(real);
    Pause(1);  // 60 frames of unscaled time
    EXPECT_TRUE(real);
    Pause(600);
    EXPECT_FALSE(scaled);
    Play(29);
    EXPECT_FALSE(scaled);
    Play(1);  // 60 frames of scaled time
    EXPECT_TRUE(scaled);
}

// The destructor resets Current only if it still points to the scheduler being destroyed.
TEST_F(FrameSchedulerTest, CurrentIsClearedWhenItsSchedulerGoes) {
    {
        FrameScheduler local;
        FrameScheduler::SetCurrent(&local);
        EXPECT_EQ(FrameScheduler::Current(), &local);
    }
    EXPECT_EQ(FrameScheduler::Current(), nullptr);
}

TEST_F(FrameSchedulerTest, DelayFrameRedeliversEachValueLater) {
    Subject<int> s;
    Recorder<int> r;
    auto sub = s.AsObservable().DelayFrame(2, &sched).Subscribe(r.observer());
    // Sent on frame 0 and due on frame 2; the 2 is sent on frame 1 and due on frame 3. The
    // completion must not overtake the value sent before it.
    s.OnNext(1);
    Play();
    s.OnNext(2);
    s.OnCompleted();
    EXPECT_TRUE(r.values.empty());
    Play();
    EXPECT_EQ(r.values, (std::vector<int>{1}));
    EXPECT_EQ(r.completions, 0);
    Play();
    EXPECT_EQ(r.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.completions, 1);  // after the last value
}

TEST_F(FrameSchedulerTest, DisposalCancelsEverythingPending) {
    Subject<int> s;
    Recorder<int> a, b, c;
    auto sa = s.AsObservable().DelayFrame(1, &sched).Subscribe(a.observer());
    auto sb = s.AsObservable().Delay(0.5, &sched).Subscribe(b.observer());
    auto sc = Timer(0.5, &sched).Subscribe([&] { c.values.push_back(0); });
    s.OnNext(1);
    s.OnNext(2);
    // Two values in each of the two delayed streams, plus the timer: 2 + 2 + 1 = 5.
    EXPECT_EQ(sched.pendingCount(), 5u);
    sa.Dispose();
    sb.Dispose();
    sc.Dispose();
    EXPECT_EQ(sched.pendingCount(), 0u);
    // Sixty frames go well past the half second, so anything left pending would have fired.
    Play(60);
    EXPECT_TRUE(a.values.empty() && b.values.empty() && c.values.empty());
}

TEST_F(FrameSchedulerTest, HandlerDisposingADelayedStreamStopsTheRest) {
    Subject<int> s;
    std::vector<int> got;
    Subscription sub;
    sub = s.AsObservable().DelayFrame(1, &sched).Subscribe([&](int v) {
        got.push_back(v);
        sub.Dispose();
    });
    s.OnNext(1);
    s.OnNext(2);
    // Both values fall due in the same Advance, so disposing in the first delivery must also stop
    // one that is already on the due list.
    Play(3);
    EXPECT_EQ(got, (std::vector<int>{1}));
    EXPECT_EQ(sched.pendingCount(), 0u);
}

// One run of the clock test: which operators to use, and whether they should fire while scaled
// time stands still.
struct ClockCase {
    const char* name;
    bool realtime;
    bool firesWhilePaused;
};

class TimeOperatorClock : public FrameSchedulerTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TimeOperatorClock, DelayAndTimerFollowTheirClock) {
    const ClockCase& c = GetParam();
    Subject<int> s;
    Recorder<int> delayed;
    Recorder<Unit> timer;
    auto d = (c.realtime ? s.AsObservable().DelayRealtime(0.5, &sched) : s.AsObservable().Delay(0.5, &sched))
                 .Subscribe(delayed.observer());
    auto t = (c.realtime ? TimerRealtime(0.5, &sched) : Timer(0.5, &sched)).Subscribe(timer.observer());
    s.OnNext(7);
    // Thirty paused frames give half a second of unscaled time and none of scaled time, so only
    // the real-time operators may fire.
    Pause(30);
    EXPECT_EQ(delayed.values.size(), c.firesWhilePaused ? 1u : 0u);
    EXPECT_EQ(timer.values.size(), c.firesWhilePaused ? 1u : 0u);
    EXPECT_EQ(timer.completions, c.firesWhilePaused ? 1 : 0);
    // Now scaled time reaches half a second too. The real-time case must still show one value,
    // which proves that nothing fires twice.
    Play(30);
    EXPECT_EQ(delayed.values, (std::vector<int>{7}));
    EXPECT_EQ(timer.values.size(), 1u);
    EXPECT_EQ(timer.completions, 1);
}

// The case name becomes the suffix of the test name, so a failure tells which clock broke.
INSTANTIATE_TEST_SUITE_P(Rx, TimeOperatorClock,
                         ::testing::Values(ClockCase{"Scaled", false, false}, ClockCase{"Realtime", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameSchedulerTest, OperatorsUseTheCurrentSchedulerAndDoNothingWithoutOne) {
    int fired = 0;
    {
        auto none = TimerFrame(1).Subscribe([&] { ++fired; });
        // With no scheduler to wait on, the subscription comes back already disposed.
        EXPECT_TRUE(none.isDisposed());
    }
    FrameScheduler::SetCurrent(&sched);
    auto sub = TimerFrame(1).Subscribe([&] { ++fired; });
    // Cleared before the frame is played: the timer still fires, so it holds on to the scheduler
    // it found earlier. Current is static, so clearing it also keeps it from leaking into other
    // tests.
    FrameScheduler::SetCurrent(nullptr);
    Play();
    EXPECT_EQ(fired, 1);
}

TEST_F(FrameSchedulerTest, StreamsOutlivingTheirSchedulerAreHarmless) {
    Subject<int> s;
    Recorder<int> r;
    Subscription sub;
    {
        // Destroyed with the 1 still pending. The later value and the Dispose must both cope with
        // a scheduler that is gone; cancel tokens hold it only weakly and then do nothing.
        FrameScheduler gone;
        sub = s.AsObservable().DelayFrame(1, &gone).Subscribe(r.observer());
        s.OnNext(1);
    }
    s.OnNext(2);
    sub.Dispose();
    EXPECT_TRUE(r.values.empty());
}

}  // namespace
}  // namespace engine::rx
