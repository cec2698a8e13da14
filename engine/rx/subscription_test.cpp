/*
 * Checks that a subscription's action runs exactly once, whether ended by Dispose, destruction,
 * move-assignment or a bag, and that moving a handle transfers the action without running it. The
 * actions count or log their runs, so both the number and the order can be compared.
 */
#include "engine/rx/subscription.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace engine::rx {
namespace {

TEST(Subscription, DisposesOnceWhetherByCallOrDestruction) {
    int calls = 0;
    {
        Subscription s([&] { ++calls; });
        EXPECT_FALSE(s.isDisposed());
        s.Dispose();
        s.Dispose();
        EXPECT_TRUE(s.isDisposed());
    }
    EXPECT_EQ(calls, 1);
    {
        Subscription s([&] { ++calls; });
    }
    EXPECT_EQ(calls, 2);
}

TEST(Subscription, MoveAssignmentDisposesTheOldOneAndTransfersTheNew) {
    int a = 0, b = 0;
    Subscription s([&] { ++a; });
    Subscription t([&] { ++b; });
    // Assignment moves the old action aside, takes over t's action, and only then runs the old
    // one, so a is 1 while b is still 0.
    s = std::move(t);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(t.isDisposed());  // NOLINT(bugprone-use-after-move)
    s.Dispose();
    EXPECT_EQ(b, 1);
}

TEST(Subscription, DisposeFromInsideItsOwnActionIsHarmless) {
    int calls = 0;
    Subscription s;
    s = Subscription([&] {
        ++calls;
        // Dispose clears the handle before running the action, so this nested call finds it empty
        // and returns.
        s.Dispose();
    });
    s.Dispose();
    EXPECT_EQ(calls, 1);
}

TEST(Subscription, LargeAndSmallActionsRunOnceAfterMovesInTheirOrder) {
    // Small actions are held inline, large ones boxed; both survive moves and
    // move-assignment ends the old one after the new one is in place.
    std::vector<int> log;
    // Sixteen ints plus a reference exceed the inline space of four pointers on common platforms,
    // which forces the boxed path.
    std::array<int, 16> big{};
    big[15] = 2;
    Subscription small([&log] { log.push_back(1); });
    Subscription large([&log, big] { log.push_back(big[15]); });
    Subscription moved(std::move(large));
    EXPECT_TRUE(large.isDisposed());  // NOLINT(bugprone-use-after-move)
    Subscription target(std::move(small));
    // Ends the small action, logging 1. The next assignment ends the first large one, logging 2,
    // and its replacement logs 3 when disposed.
    target = std::move(moved);
    EXPECT_EQ(log, (std::vector<int>{1}));
    target = Subscription([&log, big] { log.push_back(big[15] + 1); });
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    target.Dispose();
    target.Dispose();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST(Subscription, ActionReleasesItsCapturesWhenItRuns) {
    auto owned = std::make_shared<int>(0);
    std::weak_ptr<int> watch = owned;
    Subscription s([owned = std::move(owned)] { ++*owned; });
    EXPECT_FALSE(watch.expired());
    // The handle is still in scope here: the captures go because the action is destroyed right
    // after it runs, not when the handle dies.
    s.Dispose();
    EXPECT_TRUE(watch.expired());
}

TEST(DisposeBag, ClearAndDestructionDisposeEverythingInOrder) {
    // Declared outside the block because the bag's destructor still writes to it.
    std::vector<int> order;
    {
        DisposeBag bag;
        for (int i = 0; i < 3; ++i) Subscription([&order, i] { order.push_back(i); }).AddTo(bag);
        bag.Add(Subscription{});  // empty handles are not kept
        EXPECT_EQ(bag.count(), 3u);
        bag.Clear();
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(bag.count(), 0u);
        // A cleared bag can be used again; this entry is left for the destructor, which adds the
        // 9.
        Subscription([&order] { order.push_back(9); }).AddTo(bag);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 9}));
}

}  // namespace
}  // namespace engine::rx
