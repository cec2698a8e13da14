/*
 * Tests the stream joins by sending values and completions by hand through subjects and comparing
 * what a Recorder collected, step by step. The cases turn on timing: sources that deliver while
 * they are being subscribed, sources that complete with values still queued, and handlers that
 * dispose of the join during a delivery. Several also check hasObservers, to prove that a finished
 * or disposed join has let go of its sources.
 */
#include "engine/rx/combine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/rx/result_subject.h"
#include "engine/rx/sources.h"
#include "engine/rx/subject.h"
#include "engine/rx/test_recorder.h"

namespace engine::rx {
namespace {

using List = std::vector<int>;

TEST(Merge, InterleavesAndCompletesWhenAllHave) {
    Subject<int> a, b;
    Recorder<int> r;
    // Return(0) delivers and completes inside Subscribe, so 0 comes first although it is the last
    // argument. That leaves two open sources: a's completion alone must not end the merge, b's
    // then does.
    auto sub = Merge(a.AsObservable(), b.AsObservable(), Return(0)).Subscribe(r.observer());
    a.OnNext(1);
    b.OnNext(2);
    a.OnNext(3);
    a.OnCompleted();
    b.OnNext(4);
    EXPECT_EQ(r.completions, 0);
    b.OnCompleted();
    EXPECT_EQ(r.values, (List{0, 1, 2, 3, 4}));
    EXPECT_EQ(r.completions, 1);

    Recorder<int> none;
    auto e = Merge(std::vector<Observable<int>>{}).Subscribe(none.observer());
    EXPECT_EQ(none.completions, 1);
}

TEST(Merge, DisposalReleasesEverySource) {
    Subject<int> a, b;
    auto sub = Merge(a.AsObservable(), b.AsObservable()).Subscribe([](int) {});
    sub.Dispose();
    EXPECT_FALSE(a.hasObservers() || b.hasObservers());
}

TEST(Zip, PairsTheKthValuesInSourceOrder) {
    Subject<int> a, b;
    Recorder<List> r;
    auto sub = Zip(a.AsObservable(), b.AsObservable()).Subscribe(r.observer());
    a.OnNext(1);
    a.OnNext(2);
    EXPECT_TRUE(r.values.empty());
    b.OnNext(10);
    b.OnNext(20);
    // The 30 finds no partner and stays queued; when a completes with nothing waiting, it is
    // dropped.
    b.OnNext(30);
    EXPECT_EQ(r.values, (std::vector<List>{{1, 10}, {2, 20}}));
    a.OnCompleted();  // nothing of a's left waiting: done
    EXPECT_EQ(r.completions, 1);
    EXPECT_FALSE(b.hasObservers());
}

TEST(Zip, CompletedSourceWithQueuedValueWaitsForItsPartner) {
    Subject<int> a, b;
    Recorder<List> r;
    auto sub = Zip(a.AsObservable(), b.AsObservable()).Subscribe(r.observer());
    a.OnNext(1);
    // The 1 is still queued, so the zip must stay open. Once b's 2 has paired with it, a is both
    // completed and drained, and the zip ends without b completing.
    a.OnCompleted();
    EXPECT_EQ(r.completions, 0);
    b.OnNext(2);
    EXPECT_EQ(r.values, (std::vector<List>{{1, 2}}));
    EXPECT_EQ(r.completions, 1);
}

// A join of numbered one-shot slots: a slot filled before the join is read
// replays its stored result, an empty slot waits for its next result.
class Slots {
public:
    explicit Slots(int n) : _subjects(static_cast<std::size_t>(n)), _results(_subjects.size()) {}
    void OnComplete(int no, bool result) {
        auto i = static_cast<std::size_t>(no);
        // Stored before it is sent, so a join built from inside a handler already finds the
        // result.
        _results[i] = result;
        _subjects[i].OnNext(result);
    }
    // Chooses replay or live per slot at the time of the call, not at Subscribe: a slot filled
    // between the two would be missed.
    Observable<std::vector<bool>> onComplete() const {
        std::vector<Observable<bool>> streams;
        for (std::size_t i = 0; i < _subjects.size(); ++i) {
            streams.push_back(_results[i] ? Return(*_results[i]) : _subjects[i].AsObservable());
        }
        return Zip(std::move(streams));
    }

private:
    std::vector<Subject<bool>> _subjects;
    std::vector<std::optional<bool>> _results;
};

// Slot 1 is replayed by Return, which also completes; slot 0 is a live subject that never
// completes. The list {false, true} drains slot 1, and that ends the zip, so the later result on
// slot 0 reaches nobody.
TEST(Zip, SlotFilledBeforeSubscribeAndSlotFilledAfterGiveExactlyOneList) {
    Slots slots(2);
    slots.OnComplete(1, true);
    Recorder<std::vector<bool>> r;
    auto sub = slots.onComplete().Subscribe(r.observer());
    EXPECT_TRUE(r.values.empty());
    slots.OnComplete(0, false);
    EXPECT_EQ(r.values, (std::vector<std::vector<bool>>{{false, true}}));
    EXPECT_EQ(r.completions, 1);
    slots.OnComplete(0, true);  // a second result on a slot changes nothing
    EXPECT_EQ(r.values.size(), 1u);
}

// The third Return fills the last queue, so the list and the completion both arrive before
// Subscribe returns.
TEST(Zip, AllReadyAtSubscribeFiresInsideSubscribe) {
    Recorder<List> r;
    auto sub = Zip(Return(1), Return(2), Return(3)).Subscribe(r.observer());
    EXPECT_EQ(r.values, (std::vector<List>{{1, 2, 3}}));
    EXPECT_EQ(r.completions, 1);
}

// The empty source completes with nothing queued, which ends the zip at once; the subscribe loop
// then stops before it reaches the second source.
TEST(Zip, EmptySourceEndsTheZipBeforeLaterSourcesAreSubscribed) {
    Subject<int> later;
    Recorder<List> r;
    auto sub = Zip(Empty<int>(), later.AsObservable()).Subscribe(r.observer());
    EXPECT_EQ(r.completions, 1);
    EXPECT_FALSE(later.hasObservers());
}

TEST(Zip, FiresInsideTheLastReport) {
    // Nine models report within their Initialize calls; the join fires inside the last.
    std::vector<ResultSubject<int>> models(9);
    std::vector<Observable<int>> streams;
    for (auto& m : models) streams.push_back(m.AsObservable());
    Recorder<List> r;
    auto sub = Zip(std::move(streams)).Subscribe(r.observer());
    for (int i = 0; i < 9; ++i) {
        // Checked before each report: until the ninth model has sent, at least one queue is empty.
        EXPECT_TRUE(r.values.empty());
        models[static_cast<std::size_t>(i)].OnNext(i);
    }
    ASSERT_EQ(r.values.size(), 1u);
    EXPECT_EQ(r.values[0], (List{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // No model is completed by hand. One result ends a ResultSubject, so the first list leaves
    // drained, completed sources and the zip ends with it.
    EXPECT_EQ(r.completions, 1);
}

TEST(Zip, HandlerDisposingDuringDeliveryStopsFurtherLists) {
    Subject<int> a, b;
    int lists = 0;
    // Declared before the join so that the handler can dispose of it. Two values of a are already
    // waiting when b sends 1, so without the disposal b's 2 would give a second list.
    Subscription sub;
    sub = Zip(a.AsObservable(), b.AsObservable()).Subscribe([&](const List&) {
        ++lists;
        sub.Dispose();
    });
    a.OnNext(1);
    a.OnNext(2);
    b.OnNext(1);
    b.OnNext(2);
    EXPECT_EQ(lists, 1);
    EXPECT_FALSE(a.hasObservers() || b.hasObservers());
}

TEST(WhenAllCompleted, OneUnitOnceEverySourceHasCompleted) {
    Subject<int> a;
    ResultSubject<Unit> b;
    Recorder<Unit> r;
    auto sub = WhenAllCompleted(a.AsObservable(), b.AsObservable(), Empty<std::string>()).Subscribe(r.observer());
    a.OnNext(1);
    // This one result also completes b, which is why a's completion is the last one missing.
    b.OnNext();
    EXPECT_TRUE(r.values.empty());
    a.OnCompleted();
    EXPECT_EQ(r.values.size(), 1u);
    EXPECT_EQ(r.completions, 1);

    Recorder<Unit> none;
    auto e = WhenAllCompleted(std::vector<Observable<int>>{}).Subscribe(none.observer());
    EXPECT_EQ(none.values.size(), 1u);
    EXPECT_EQ(none.completions, 1);
}

}  // namespace
}  // namespace engine::rx
