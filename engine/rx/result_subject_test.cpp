/*
 * Checks that a single result reaches early subscribers once and is replayed to later ones, and
 * that completion alone can also end the subject. Whichever of OnNext or OnCompleted comes first
 * fixes the outcome.
 */
#include "engine/rx/result_subject.h"

#include <gtest/gtest.h>

#include "engine/rx/test_recorder.h"

namespace engine::rx {
namespace {

TEST(ResultSubject, DeliversOnceToCurrentAndReplaysToLateSubscribers) {
    ResultSubject<int> result;
    Recorder<int> early;
    auto a = result.Subscribe(early.observer());
    EXPECT_TRUE(result.OnNext(42));
    EXPECT_FALSE(result.OnNext(43));
    EXPECT_EQ(early.values, (std::vector<int>{42}));
    EXPECT_EQ(early.completions, 1);

    // Two rounds show that a replay does not use up the stored result.
    for (int i = 0; i < 2; ++i) {
        Recorder<int> late;
        auto b = result.Subscribe(late.observer());
        EXPECT_EQ(late.values, (std::vector<int>{42}));  // inside Subscribe
        EXPECT_EQ(late.completions, 1);
        // A completed subject adds nothing to its list and returns an empty handle, which counts
        // as disposed.
        EXPECT_TRUE(b.isDisposed());
    }
    ASSERT_NE(result.value(), nullptr);
    EXPECT_EQ(*result.value(), 42);
}

TEST(ResultSubject, SubscribingFromTheResultHandlerGetsTheReplay) {
    ResultSubject<Unit> initialized;
    int inner = 0;
    Subscription innerSub;
    // OnNext stores the value and marks completion before delivering, so the inner Subscribe takes
    // the replay path. It never joins the list, hence one call and not two.
    auto a = initialized.Subscribe([&] { innerSub = initialized.Subscribe([&] { ++inner; }); });
    initialized.OnNext();
    EXPECT_EQ(inner, 1);
}

TEST(ResultSubject, CompletionWithoutResultReplaysOnlyCompletion) {
    ResultSubject<int> result;
    result.OnCompleted();
    EXPECT_FALSE(result.OnNext(1));
    Recorder<int> late;
    auto s = result.Subscribe(late.observer());
    EXPECT_TRUE(late.values.empty());
    EXPECT_EQ(late.completions, 1);
    EXPECT_EQ(result.value(), nullptr);
}

TEST(ResultSubject, StreamKeepsTheResultAfterTheSubjectIsGone) {
    Observable<int> stream;
    {
        ResultSubject<int> result;
        result.OnNext(9);
        // The stream's function holds a shared pointer to the core, so 9 outlives the subject.
        stream = result.AsObservable();
    }
    Recorder<int> r;
    auto s = stream.Subscribe(r.observer());
    EXPECT_EQ(r.values, (std::vector<int>{9}));
}

}  // namespace
}  // namespace engine::rx
