#include "engine/rx/subscription.h"

#include <gtest/gtest.h>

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
        s.Dispose();
    });
    s.Dispose();
    EXPECT_EQ(calls, 1);
}

TEST(DisposeBag, ClearAndDestructionDisposeEverythingInOrder) {
    std::vector<int> order;
    {
        DisposeBag bag;
        for (int i = 0; i < 3; ++i) Subscription([&order, i] { order.push_back(i); }).AddTo(bag);
        bag.Add(Subscription{});  // empty handles are not kept
        EXPECT_EQ(bag.count(), 3u);
        bag.Clear();
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(bag.count(), 0u);
        Subscription([&order] { order.push_back(9); }).AddTo(bag);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 9}));
}

}  // namespace
}  // namespace engine::rx
