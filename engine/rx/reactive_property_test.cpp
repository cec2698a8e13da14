/*
 * Checks that a property hands over its current value inside Subscribe, stays silent on equal
 * sets, and keeps subscribers consistent when a handler sets it again. Recorders collect what
 * arrives, so each expected vector includes the value received at subscription. The returned
 * handles stay in locals because destroying one ends its subscription.
 */
#include "engine/rx/reactive_property.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/rx/test_recorder.h"

namespace engine::rx {
namespace {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
    // SetValue compares with ==, so a property's type needs this operator.
    bool operator==(const Colour&) const = default;
};

// For each type: the initial value is handed over at once, an equal set is
// silent, a different one publishes.
template <class T>
void CheckPublishesOnlyChanges(T initial, T other) {
    ReactiveProperty<T> p(initial);
    Recorder<T> r;
    auto sub = p.Subscribe(r.observer());
    ASSERT_EQ(r.values, (std::vector<T>{initial}));
    p.SetValue(initial);
    EXPECT_EQ(r.values.size(), 1u);
    p.SetValue(other);
    p.SetValue(other);
    EXPECT_EQ(r.values, (std::vector<T>{initial, other}));
    EXPECT_EQ(p.value(), other);
    EXPECT_EQ(r.completions, 0);
}

TEST(ReactiveProperty, PublishesOnlyWhenTheValueChanges) {
    CheckPublishesOnlyChanges<bool>(false, true);
    CheckPublishesOnlyChanges<int>(3, -3);
    CheckPublishesOnlyChanges<float>(0.5f, 0.25f);
    // The two colours differ only in alpha, so a change in a single field has to publish.
    CheckPublishesOnlyChanges<Colour>(Colour{1, 0, 0, 1}, Colour{1, 0, 0, 0.5f});
    CheckPublishesOnlyChanges<std::string>("a", "b");
}

TEST(ReactiveProperty, ReadOnlyViewReadsAndObservesTheSameValue) {
    ReactiveProperty<bool> inJumpEnableArea(true);
    const IReadOnlyReactiveProperty<bool>& view = inJumpEnableArea.AsReadOnly();
    Recorder<bool> r;
    auto sub = view.Subscribe(r.observer());
    inJumpEnableArea.SetValue(false);
    EXPECT_FALSE(view.value());
    EXPECT_EQ(r.values, (std::vector<bool>{true, false}));
}

TEST(ReactiveProperty, SkipOneIgnoresTheValueHandedAtSubscription) {
    // The default constructor holds T{}, here false; Skip(1) drops that one, leaving only the
    // later true.
    ReactiveProperty<bool> inPond;
    Recorder<bool> r;
    auto sub = inPond.AsObservable().Skip(1).Subscribe(r.observer());
    EXPECT_TRUE(r.values.empty());
    inPond.SetValue(true);
    EXPECT_EQ(r.values, (std::vector<bool>{true}));
}

TEST(ReactiveProperty, SetDuringDeliveryLeavesEverySubscriberOnTheNewestValue) {
    ReactiveProperty<int> p(0);
    Recorder<int> first, second;
    auto a = p.Subscribe([&](int v) {
        first.values.push_back(v);
        if (v == 1) p.SetValue(2);
    });
    auto b = p.Subscribe(second.observer());
    // Storing 1 makes the version 1. The first handler then sets 2, which raises it to 2 and
    // delivers 2 to both subscribers. Back in the outer delivery 2 != 1, so the second subscriber
    // is never sent 1.
    p.SetValue(1);
    EXPECT_EQ(first.values, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(second.values, (std::vector<int>{0, 2}));  // the stale 1 is not sent after 2
    EXPECT_EQ(p.value(), 2);
}

TEST(ReactiveProperty, SubscriberThatSetsTheValueOnItsFirstCallSeesTheResult) {
    ReactiveProperty<int> p(5);
    std::vector<int> seen;
    // Attach adds the observer to the list before handing it 5, so the nested SetValue(6) already
    // finds it there. With the opposite order 6 would be missed.
    auto a = p.Subscribe([&](int v) {
        seen.push_back(v);
        if (v == 5) p.SetValue(6);
    });
    EXPECT_EQ(seen, (std::vector<int>{5, 6}));
}

TEST(ReactiveProperty, FirstTakesTheCurrentValueAndLetsGo) {
    ReactiveProperty<int> p(7);
    Recorder<int> r;
    auto sub = p.AsObservable().First().Subscribe(r.observer());
    // First() has already completed on 7, so this change must not reach the recorder.
    p.SetValue(8);
    EXPECT_EQ(r.values, (std::vector<int>{7}));
    EXPECT_EQ(r.completions, 1);
}

}  // namespace
}  // namespace engine::rx
