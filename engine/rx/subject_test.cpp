#include "engine/rx/subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/rx/test_recorder.h"

namespace engine::rx {
namespace {

TEST(Subject, DeliversInSubscriptionOrderAndNothingToLateSubscribers) {
    Subject<int> s;
    std::string log;
    s.OnNext(0);  // no subscribers: lost
    auto a = s.Subscribe([&](int v) { log += "a" + std::to_string(v); });
    auto b = s.Subscribe([&](int v) { log += "b" + std::to_string(v); });
    s.OnNext(1);
    auto c = s.Subscribe([&](int v) { log += "c" + std::to_string(v); });
    s.OnNext(2);
    EXPECT_EQ(log, "a1b1a2b2c2");
    EXPECT_EQ(s.observerCount(), 3u);
}

TEST(Subject, CompletionEndsSubscribersAndLaterOnesGetOnlyCompletion) {
    Subject<int> s;
    Recorder<int> early, late;
    auto a = s.Subscribe(early.observer());
    s.OnNext(1);
    s.OnCompleted();
    s.OnCompleted();
    s.OnNext(2);
    auto b = s.Subscribe(late.observer());
    EXPECT_EQ(early.values, (std::vector<int>{1}));
    EXPECT_EQ(early.completions, 1);
    EXPECT_TRUE(late.values.empty());
    EXPECT_EQ(late.completions, 1);
    EXPECT_FALSE(s.hasObservers());
}

TEST(Subject, DisposingDuringDeliveryIsSafe) {
    // A handler disposes itself, and another disposes a later subscriber:
    // the later one must not receive the value being delivered.
    Subject<int> s;
    Recorder<int> self, victim, tail;
    Subscription selfSub, victimSub;
    selfSub = s.Subscribe([&](int v) {
        self.values.push_back(v);
        selfSub.Dispose();
    });
    auto killer = s.Subscribe([&](int) { victimSub.Dispose(); });
    victimSub = s.Subscribe(victim.observer());
    auto t = s.Subscribe(tail.observer());
    s.OnNext(1);
    s.OnNext(2);
    EXPECT_EQ(self.values, (std::vector<int>{1}));
    EXPECT_TRUE(victim.values.empty());
    EXPECT_EQ(tail.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(s.observerCount(), 2u);
}

TEST(Subject, SubscriberAddedDuringDeliveryMissesThatValue) {
    Subject<int> s;
    Recorder<int> added;
    Subscription addedSub;
    auto a = s.Subscribe([&](int) {
        if (addedSub.isDisposed()) addedSub = s.Subscribe(added.observer());
    });
    s.OnNext(1);
    s.OnNext(2);
    EXPECT_EQ(added.values, (std::vector<int>{2}));
}

TEST(Subject, ReentrantRaiseIsDeliveredToAllBeforeTheOuterDeliveryContinues) {
    Subject<int> damage, barrier;
    std::string log;
    auto p = damage.Subscribe([&](int v) {
        log += "p" + std::to_string(v);
        barrier.OnNext(v * 10);
        if (v == 1) damage.OnNext(2);  // same subject, nested
    });
    auto q = damage.Subscribe([&](int v) { log += "q" + std::to_string(v); });
    auto r = barrier.Subscribe([&](int v) { log += "r" + std::to_string(v); });
    damage.OnNext(1);
    EXPECT_EQ(log, "p1r10p2r20q2q1");
}

TEST(Subject, HandlerMayDestroyTheSubjectItIsCalledFrom) {
    auto s = std::make_unique<Subject<Unit>>();
    int after = 0;
    auto a = s->Subscribe([&] { s.reset(); });
    auto b = s->Subscribe([&] { ++after; });
    s->OnNext();
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(after, 1);  // delivery finishes on the kept core
    a.Dispose();           // disposing after the subject is gone does nothing
}

TEST(Subject, StreamOfADestroyedSubjectDeliversNothing) {
    Observable<int> stream;
    {
        Subject<int> s;
        stream = s.AsObservable();
    }
    Recorder<int> r;
    auto sub = stream.Subscribe(r.observer());
    EXPECT_TRUE(sub.isDisposed());
    EXPECT_EQ(r.completions, 0);
}

}  // namespace
}  // namespace engine::rx
