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

TEST(Subject, ReusedSubscriberEntriesKeepOrderAndIgnoreTheirFormerHandles) {
    // A handler that disposes itself frees its entry; the next subscriber takes
    // it over but is still delivered to last, and the old handle (disposed
    // again) must not end the new subscription.
    Subject<int> s;
    std::string log;
    Subscription first;
    first = s.Subscribe([&](int v) {
        log += "a" + std::to_string(v);
        first.Dispose();
    });
    auto b = s.Subscribe([&](int v) { log += "b" + std::to_string(v); });
    s.OnNext(1);
    auto c = s.Subscribe([&](int v) { log += "c" + std::to_string(v); });
    first.Dispose();
    s.OnNext(2);
    b.Dispose();
    auto d = s.Subscribe([&](int v) { log += "d" + std::to_string(v); });
    s.OnNext(3);
    EXPECT_EQ(log, "a1b1b2c2c3d3");
    EXPECT_EQ(s.observerCount(), 2u);
    // Swapping a subscriber for a new one inside its callback: the new one
    // waits for the next value.
    Subscription e;
    c = s.Subscribe([&](int v) {
        log += "x" + std::to_string(v);
        c.Dispose();
        e = s.Subscribe([&](int w) { log += "e" + std::to_string(w); });
    });
    log.clear();
    s.OnNext(4);
    s.OnNext(5);
    EXPECT_EQ(log, "d4x4d5e5");
}

TEST(Subject, ObserverWhoseCapturesEndAnotherSubscriptionIsReleasedSafely) {
    // Destroying a's observer disposes b's subscription of the same subject,
    // both when a is disposed outside a delivery and when it is compacted after one.
    for (bool duringDelivery : {false, true}) {
        Subject<int> s;
        Recorder<int> other, late;
        auto victim = std::make_shared<Subscription>();
        struct EndsOnDestroy {
            std::shared_ptr<Subscription> sub;
            ~EndsOnDestroy() {
                if (sub) sub->Dispose();
            }
        };
        Subscription a;
        {
            auto holder = std::make_shared<EndsOnDestroy>();
            holder->sub = victim;
            a = s.Subscribe([&a, holder, duringDelivery](int) {
                if (duringDelivery) a.Dispose();
            });
        }
        *victim = s.Subscribe(other.observer());
        if (duringDelivery) {
            s.OnNext(1);
        } else {
            a.Dispose();
        }
        EXPECT_TRUE(victim->isDisposed());
        EXPECT_EQ(s.observerCount(), 0u);
        auto again = s.Subscribe(late.observer());
        s.OnNext(2);
        EXPECT_EQ(late.values, (std::vector<int>{2}));
        EXPECT_EQ(other.values, duringDelivery ? (std::vector<int>{1}) : (std::vector<int>{}));
    }
}

TEST(ObserverList, StaleIdDoesNotRemoveTheSubscriberThatReusedItsEntry) {
    detail::ObserverList<int> list;
    Recorder<int> a, b;
    const auto idA = list.Add(a.observer());
    list.Remove(idA);
    const auto idB = list.Add(b.observer());
    EXPECT_NE(idA, idB);
    list.Remove(idA);
    list.NextOne(idA, 7);
    list.Next(1);
    EXPECT_TRUE(a.values.empty());
    EXPECT_EQ(b.values, (std::vector<int>{1}));
    EXPECT_EQ(list.count(), 1u);
}

}  // namespace
}  // namespace engine::rx
