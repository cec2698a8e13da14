// The reactive streams as the world drives them: delays and timers in the routine
// phase, subscriptions disposed with their component, routines as streams.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/rx/rx.h"

namespace engine {
namespace {

// Overrides no hook, so it registers for no phase; it serves only as the owner of a dispose bag.
struct Holder : Component {};

TEST(WorldReactiveTest, DelaysRunOnScaledTimeAndPauseFreezesThem) {
    World world;
    rx::Subject<int> s;
    std::vector<int> got, real;
    auto a = s.AsObservable().Delay(0.5).Subscribe([&](int v) { got.push_back(v); });
    // The real-time timer is the control: its firing shows that time passed while the scaled delay
    // stood still.
    auto b = rx::TimerRealtime(0.5).Subscribe([&] { real.push_back(1); });
    s.OnNext(7);
    world.clock().SetTimeScale(0.0f);
    world.RunFrames(60);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(real.size(), 1u);
    world.clock().SetTimeScale(1.0f);
    world.RunFrames(31);
    EXPECT_EQ(got, (std::vector<int>{7}));
}

TEST(WorldReactiveTest, DelayFrameRedeliversInALaterRoutinePhase) {
    World world;
    rx::Subject<int> s;
    std::vector<int> got;
    auto sub = s.AsObservable().DelayFrame(2).Subscribe([&](int v) { got.push_back(v); });
    // Sent before the first Tick, so that Tick counts as the first of the two frames and the
    // second delivers.
    s.OnNext(1);
    world.Tick();
    EXPECT_TRUE(got.empty());
    world.Tick();
    EXPECT_EQ(got, (std::vector<int>{1}));
}

TEST(WorldReactiveTest, SubscriptionsAreDisposedWithTheirComponent) {
    World world;
    auto* h = world.CreateGameObject("H")->AddComponent<Holder>();
    rx::Subject<int> s;
    int count = 0;
    // The component's bag takes over the subscription, so its lifetime follows the component and
    // not this scope.
    s.Subscribe([&](int) { ++count; }).AddTo(h->disposables());
    s.OnNext(1);
    world.Destroy(&h->gameObject());
    s.OnNext(2);  // still alive until the flush
    world.Tick();
    s.OnNext(3);
    // Values 1 and 2 were counted; the Tick between 2 and 3 destroyed the component and disposed
    // its bag.
    EXPECT_EQ(count, 2);
}

struct Loader : Component {
    int steps = 0;
    // The coroutine suspends before its body, so calling Load() alone leaves steps at 0; each
    // resume then adds one.
    Routine Load() {
        ++steps;
        co_await NextFrame();
        ++steps;
    }
};

TEST(WorldReactiveTest, RoutineAsStreamStartsInTheNextRoutinePhaseAndPublishesOnce) {
    World world;
    auto* l = world.CreateGameObject("L")->AddComponent<Loader>();
    int published = 0, completed = 0;
    auto sub = world.StartRoutineAsObservable(l, l->Load()).Subscribe([&] { ++published; }, [&] { ++completed; });
    EXPECT_EQ(l->steps, 0);  // not inside the call
    world.Tick();
    EXPECT_EQ(l->steps, 1);  // first step in this frame's routine phase
    EXPECT_EQ(published, 0);
    // The second resume runs the body to its end, so the value and the completion both arrive
    // within this Tick.
    world.Tick();
    EXPECT_EQ(l->steps, 2);
    EXPECT_EQ(published, 1);
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace engine
