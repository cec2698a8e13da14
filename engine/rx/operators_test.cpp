/*
 * Checks the one-source operators, the basic sources, and Publish and Share by raising values by
 * hand on a Subject and comparing what the subscribers received. Expectations follow each raise
 * directly, since no scheduler is involved. One table runs the operators through a common test
 * body; separate tests cover re-entrant raises, disposal inside a handler and per-subscription
 * state. For multicasting, a source that counts its subscriptions shows whether a connection is
 * shared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/rx/sources.h"
#include "engine/rx/subject.h"
#include "engine/rx/test_recorder.h"

namespace engine::rx {
namespace {

// One row of the operator table: the input is raised on a Subject, optionally followed by
// completion, and the other fields say what must come out.
struct OperatorCase {
    const char* name;
    std::function<Observable<int>(Observable<int>)> apply;
    std::vector<int> input;
    bool completeSource;
    std::vector<int> expected;
    int completions;
    std::size_t sourceObserversAfter;  // 0 when the operator let go of its source
};

// DisposeAndRaiseFromInsideTheHandler picks rows 0, 2, 9 and 10 by index, so add new rows at the
// end or adjust those indices.
const OperatorCase kOperatorCases[] = {
    {"Where", [](Observable<int> o) { return o.Where([](int v) { return v % 2 == 0; }); }, {1, 2, 3, 4}, false, {2, 4}, 0, 1},
    {"WhereCompletes", [](Observable<int> o) { return o.Where([](int v) { return v > 9; }); }, {1, 2}, true, {}, 1, 0},
    {"Select", [](Observable<int> o) { return o.Select([](int v) { return v * 10; }); }, {1, 2}, true, {10, 20}, 1, 0},
    {"First", [](Observable<int> o) { return o.First(); }, {5, 6, 7}, false, {5}, 1, 0},
    {"FirstOfNothing", [](Observable<int> o) { return o.First(); }, {}, true, {}, 1, 0},
    {"FirstThenFirst", [](Observable<int> o) { return o.First().First(); }, {5, 6}, false, {5}, 1, 0},
    {"Take2", [](Observable<int> o) { return o.Take(2); }, {1, 2, 3}, false, {1, 2}, 1, 0},
    {"Take0", [](Observable<int> o) { return o.Take(0); }, {1, 2}, false, {}, 1, 0},
    {"Skip2", [](Observable<int> o) { return o.Skip(2); }, {1, 2, 3, 4}, true, {3, 4}, 1, 0},
    {"Skip0", [](Observable<int> o) { return o.Skip(0); }, {1, 2}, false, {1, 2}, 0, 1},
    {"Distinct", [](Observable<int> o) { return o.DistinctUntilChanged(); }, {1, 1, 2, 2, 1, 3, 3}, false, {1, 2, 1, 3}, 0, 1},
    {"Chain",
     [](Observable<int> o) {
         // Where drops 1, Select gives -2 to -6, Skip drops -2, and Take passes -3 and -4. Take
         // then completes and disposes its upstream, which releases the source through every stage
         // before 5 is raised.
         return o.Where([](int v) { return v > 1; }).Select([](int v) { return -v; }).Skip(1).Take(2);
     },
     {1, 2, 3, 4, 5, 6}, false, {-3, -4}, 1, 0},
};

class OperatorTable : public ::testing::TestWithParam<OperatorCase> {};

TEST_P(OperatorTable, DeliversCompletesAndReleasesTheSource) {
    const OperatorCase& c = GetParam();
    Subject<int> source;
    Recorder<int> r;
    auto sub = c.apply(source.AsObservable()).Subscribe(r.observer());
    for (int v : c.input) source.OnNext(v);
    if (c.completeSource) source.OnCompleted();
    EXPECT_EQ(r.values, c.expected);
    EXPECT_EQ(r.completions, c.completions);
    // Take(0) completes without ever subscribing to the source, so its count is 0 from the start.
    EXPECT_EQ(source.observerCount(), c.sourceObserversAfter);

    // After disposal nothing arrives and the source is released.
    sub.Dispose();
    // 100 would pass Where, Skip0 and Distinct, the three rows still attached at this point, so a
    // failed disposal would show up in the values.
    source.OnNext(100);
    EXPECT_EQ(r.values, c.expected);
    EXPECT_EQ(source.observerCount(), 0u);
}

// The row's name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Rx, OperatorTable, ::testing::ValuesIn(kOperatorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every one-source operator must stop delivering the moment its subscriber
// disposes from inside a handler, and must survive the source being raised
// again from inside that handler.
TEST(Operators, DisposeAndRaiseFromInsideTheHandler) {
    // These rows let both 2 and 8 through and do not complete by themselves, so only the handler's
    // Dispose can end them.
    const OperatorCase* cases[] = {&kOperatorCases[0], &kOperatorCases[2], &kOperatorCases[9], &kOperatorCases[10]};
    for (const OperatorCase* c : cases) {
        SCOPED_TRACE(c->name);
        Subject<int> source;
        std::vector<int> got;
        // Declared ahead of the Subscribe call because the handler captures it by reference in
        // order to dispose it.
        Subscription sub;
        sub = c->apply(source.AsObservable()).Subscribe([&](int v) {
            got.push_back(v);
            if (got.size() == 1) {
                source.OnNext(8);  // re-entrant raise: delivered to us inside this call
            } else {
                // Runs in the nested call for 8, while the delivery of 2 is still on the stack.
                // The later raise of 4 must find no subscriber, which leaves two values in total.
                sub.Dispose();
            }
        });
        source.OnNext(2);
        source.OnNext(4);
        EXPECT_EQ(got.size(), 2u);
        EXPECT_EQ(source.observerCount(), 0u);
    }
}

TEST(Operators, FirstDeliversOnceEvenWhenItsHandlerRaisesTheSourceAgain) {
    Subject<int> downPlayer;
    std::vector<int> got;
    int completions = 0;
    auto sub = downPlayer.AsObservable().First().Subscribe(
        [&](int v) {
            got.push_back(v);
            // Take lowers its remaining count before it emits, so the nested 2 finds zero left and
            // is dropped. If it emitted first, this handler would call itself without end.
            downPlayer.OnNext(v + 1);
        },
        [&] { ++completions; });
    downPlayer.OnNext(1);
    downPlayer.OnNext(3);
    EXPECT_EQ(got, (std::vector<int>{1}));
    EXPECT_EQ(completions, 1);
}

// Lift copies the operator for each subscription. The first subscriber using up its single value
// therefore leaves the second with a fresh count of one, even though both come from the same
// stream object.
TEST(Operators, EachSubscriptionHasItsOwnState) {
    Subject<int> s;
    Observable<int> firstDown = s.AsObservable().First();
    Recorder<int> early, late;
    auto a = firstDown.Subscribe(early.observer());
    s.OnNext(1);
    auto b = firstDown.Subscribe(late.observer());
    s.OnNext(2);
    EXPECT_EQ(early.values, (std::vector<int>{1}));
    EXPECT_EQ(late.values, (std::vector<int>{2}));
}

TEST(Operators, SelectMayChangeTheType) {
    Recorder<std::string> r;
    auto sub = Return(3).Select([](int v) { return std::string(static_cast<std::size_t>(v), 'x'); }).Subscribe(r.observer());
    EXPECT_EQ(r.values, (std::vector<std::string>{"xxx"}));
    EXPECT_EQ(r.completions, 1);
}

TEST(Sources, ReturnEmptyNever) {
    Recorder<int> ret, empty, never, def;
    auto a = Return(4).Subscribe(ret.observer());
    auto b = Empty<int>().Subscribe(empty.observer());
    auto c = Never<int>().Subscribe(never.observer());
    // A default stream has no subscribe function, so Subscribe returns an empty Subscription and
    // drops the observer.
    auto d = Observable<int>().Subscribe(def.observer());
    EXPECT_EQ(ret.values, (std::vector<int>{4}));
    EXPECT_EQ(ret.completions, 1);
    EXPECT_TRUE(empty.values.empty());
    EXPECT_EQ(empty.completions, 1);
    EXPECT_EQ(never.completions + def.completions, 0);
    EXPECT_TRUE(never.values.empty() && def.values.empty());

    int units = 0;
    // MakeOnNext also accepts a handler without parameters, which suits a stream whose value
    // carries nothing.
    auto e = Return().First().Subscribe([&] { ++units; });
    EXPECT_EQ(units, 1);
}

// A cold source that counts how often it is subscribed.
struct CountingSource {
    Subject<int> subject;
    int subscriptions = 0;
    Observable<int> stream() {
        // The stream captures this struct by pointer, so the struct must stay in place and outlive
        // every later Subscribe.
        return Observable<int>([this](Observer<int> o) {
            ++subscriptions;
            return subject.Subscribe(std::move(o));
        });
    }
};

TEST(Publish, ConnectsOnceAndMulticastsWithoutReplay) {
    CountingSource src;
    auto hot = src.stream().Publish();
    Recorder<int> a, b, late;
    auto sa = hot.Subscribe(a.observer());
    auto sb = hot.Subscribe(b.observer());
    // Both recorders already sit in the published list, but nothing links that list to the subject
    // before Connect, so 0 is lost to them.
    src.subject.OnNext(0);  // not connected yet
    EXPECT_EQ(src.subscriptions, 0);
    EXPECT_TRUE(hot.Connect());
    // The state remembers that it was ever connected, so a repeated Connect returns false and does
    // not subscribe to the source again.
    EXPECT_FALSE(hot.Connect());
    EXPECT_EQ(src.subscriptions, 1);
    src.subject.OnNext(1);
    auto sl = hot.Subscribe(late.observer());
    src.subject.OnNext(2);
    EXPECT_EQ(a.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(b.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(late.values, (std::vector<int>{2}));
    src.subject.OnCompleted();
    EXPECT_EQ(a.completions + b.completions + late.completions, 3);
    Recorder<int> after;
    // The published state is already completed, so the newcomer is told so at once and never
    // enters the list.
    auto sz = hot.Subscribe(after.observer());
    EXPECT_EQ(after.completions, 1);
}

TEST(Publish, SubscriptionAloneKeepsAConnectedStreamAlive) {
    // The shape of an asynchronous load: published, connected at once, handed
    // out as a plain stream; the caller keeps only its subscription.
    Subject<Unit> routine;
    // `hot` dies when the lambda returns, and the returned stream dies after Subscribe. The
    // connection's own observer holds the state only weakly, so from then on the caller's
    // subscription is what keeps it alive.
    auto load = [&] {
        auto hot = routine.AsObservable().Publish();
        hot.Connect();
        return hot.AsObservable();
    };
    int ready = 0, done = 0;
    auto sub = load().Subscribe([&] { ++ready; }, [&] { ++done; });
    routine.OnNext();
    routine.OnCompleted();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(done, 1);
}

TEST(Publish, DisconnectStopsDelivery) {
    CountingSource src;
    auto hot = src.stream().Publish();
    Recorder<int> a;
    auto sa = hot.Subscribe(a.observer());
    hot.Connect();
    src.subject.OnNext(1);
    // Drops the connection but leaves `a` in the list without completing it; 2 is then raised on a
    // subject nobody listens to.
    hot.Disconnect();
    src.subject.OnNext(2);
    EXPECT_EQ(a.values, (std::vector<int>{1}));
    EXPECT_FALSE(hot.isConnected());
    EXPECT_FALSE(src.subject.hasObservers());
}

TEST(Share, ConnectsWithTheFirstSubscriberAndDisconnectsAfterTheLast) {
    CountingSource src;
    auto shared = src.stream().Share();
    Recorder<int> a, b;
    auto sa = shared.Subscribe(a.observer());
    auto sb = shared.Subscribe(b.observer());
    EXPECT_EQ(src.subscriptions, 1);
    src.subject.OnNext(1);
    // The reference count falls from 2 to 1, so the connection stays up for b; disposing sb takes
    // it to 0 and disconnects.
    sa.Dispose();
    src.subject.OnNext(2);
    EXPECT_TRUE(src.subject.hasObservers());
    sb.Dispose();
    EXPECT_FALSE(src.subject.hasObservers());
    EXPECT_EQ(a.values, (std::vector<int>{1}));
    EXPECT_EQ(b.values, (std::vector<int>{1, 2}));
    auto sc = shared.Subscribe([](int) {});
    // The count rises from 0 to 1 again and Share reconnects, unlike
    // ConnectableObservable::Connect, which works only once.
    EXPECT_EQ(src.subscriptions, 2);
}

}  // namespace
}  // namespace engine::rx
