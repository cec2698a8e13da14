/*
 * Pins down the hub's delivery rules: how long a first-only subscription lasts, what order nested
 * raises take, and when flags notify. Each test builds its own hub, so no subscription or flag
 * value leaks between them. Handlers record what they receive in local variables, which the checks
 * compare after the raises.
 */
#include "stage/event/game_event_dispatcher.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using DownType = GameEventDispatcher::DownType;

// Guards against moving the limit from the subscription to the hub, which would leave the late
// subscriber with nothing.
TEST(GameEventDispatcherTest, DownObserversGetOnlyTheFirstDownAfterSubscribing) {
    GameEventDispatcher hub;
    std::vector<DownType> a, b, late;
    auto sa = hub.onDownPlayer().Subscribe([&](DownType t) { a.push_back(t); });
    auto sb = hub.onDownPlayer().Subscribe([&](DownType t) { b.push_back(t); });
    hub.OnNextDownPlayer(DownType::Fire);
    // Subscribes between two raises: Fire is already past and is not replayed, so Naraku is its
    // first and Ike is dropped.
    auto sl = hub.onDownPlayer().Subscribe([&](DownType t) { late.push_back(t); });
    hub.OnNextDownPlayer(DownType::Naraku);
    hub.OnNextDownPlayer(DownType::Ike);
    EXPECT_EQ(a, std::vector<DownType>{DownType::Fire});
    EXPECT_EQ(b, std::vector<DownType>{DownType::Fire});
    EXPECT_EQ(late, std::vector<DownType>{DownType::Naraku});
}

TEST(GameEventDispatcherTest, FirstOnlyStreamsAndReentrantRaises) {
    GameEventDispatcher hub;
    int gameOvers = 0, fitGoals = 0, barriers = 0;
    std::vector<int> order;
    auto s1 = hub.onFirstGameOver().Subscribe([&](engine::rx::Unit) { ++gameOvers; });
    auto s2 = hub.onFirstFitGoal().Subscribe([&](engine::rx::Unit) { ++fitGoals; });
    // An observer raising another event while handling one: the inner delivery completes first.
    auto s3 = hub.onDamage().Subscribe([&](const DamageEvent& e) {
        // The positive number marks entry and the negative one exit, so damage of 2 must give 2,
        // 0, -2. A queued delivery would give 2, -2, 0 instead.
        order.push_back(e.damage());
        hub.OnNextBarrier();
        order.push_back(-e.damage());
    });
    auto s4 = hub.onBarrier().Subscribe([&](engine::rx::Unit) {
        ++barriers;
        order.push_back(0);
    });
    // Raises both events three times, while the counts checked below must stay at 1.
    for (int i = 0; i < 3; ++i) {
        hub.OnNextGameOver();
        hub.OnNextFitGoal();
    }
    hub.OnNextDamage(2, DamageEvent::Type::Fire, nullptr);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(fitGoals, 1);
    EXPECT_EQ(barriers, 1);
    EXPECT_EQ(order, (std::vector<int>{2, 0, -2}));
}

TEST(GameEventDispatcherTest, FlagsHandTheirValueAndPassOnChangesOnly) {
    GameEventDispatcher hub;
    std::vector<bool> jump, pond, pause;
    auto s1 = hub.inJumpEnableArea().Subscribe([&](bool v) { jump.push_back(v); });
    auto s2 = hub.inPond().Subscribe([&](bool v) { pond.push_back(v); });
    auto s3 = hub.pause().Subscribe([&](bool v) { pause.push_back(v); });
    // This flag already starts true, so the call adds nothing to the one value delivered on
    // subscribing.
    hub.SetInJumpEnableArea(true);
    hub.SetInPond(false);
    hub.SetInPond(true);
    hub.SetPause(true);
    hub.SetPause(true);
    EXPECT_EQ(jump, std::vector<bool>{true});
    EXPECT_EQ(pond, (std::vector<bool>{false, true}));
    EXPECT_EQ(pause, (std::vector<bool>{false, true}));
    EXPECT_TRUE(hub.pause().value());
    // Sets the flag through the property rather than the setter, showing that both reach the same
    // subscribers.
    hub.inJumpEnableArea().SetValue(false);
    EXPECT_EQ(jump, (std::vector<bool>{true, false}));
}

}  // namespace
