#include "engine/platform/touch_snapshot.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace engine {
namespace {

using K = InputEvent::Kind;
using P = TouchPhase;

class TouchSnapshotTest : public ::testing::Test {
protected:
    // Runs one frame with the given events and returns its touches.
    const std::vector<Touch>& Frame(std::initializer_list<InputEvent> events) {
        snap.BeginFrame();
        for (const InputEvent& e : events) snap.Apply(e);
        return snap.touches();
    }
    static InputEvent E(K kind, int finger, float x = 0, float y = 0) { return {kind, finger, {x, y}}; }

    TouchSnapshot snap;
};

TEST_F(TouchSnapshotTest, PhasesAcrossFrames) {
    auto t = Frame({E(K::FingerDown, 3, 10, 20)});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0], (Touch{3, {10, 20}, {0, 0}, P::Began}));

    t = Frame({});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0], (Touch{3, {10, 20}, {0, 0}, P::Stationary}));

    // Two moves in one frame: delta is measured from the frame's start.
    t = Frame({E(K::FingerMove, 3, 15, 20), E(K::FingerMove, 3, 18, 25)});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0], (Touch{3, {18, 25}, {8, 5}, P::Moved}));

    // Moving away and back within a frame is no movement.
    t = Frame({E(K::FingerMove, 3, 30, 30), E(K::FingerMove, 3, 18, 25)});
    EXPECT_EQ(t[0].phase, P::Stationary);

    t = Frame({E(K::FingerUp, 3, 19, 24)});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0], (Touch{3, {19, 24}, {1, -1}, P::Ended}));

    EXPECT_TRUE(Frame({}).empty());
    EXPECT_EQ(snap.heldCount(), 0);
}

TEST_F(TouchSnapshotTest, DownAndUpInOneFrameGiveTwoEntries) {
    Frame({E(K::FingerDown, 0, 1, 1)});
    auto t = Frame({E(K::FingerDown, 1, 5, 5), E(K::FingerMove, 1, 6, 6), E(K::FingerUp, 1, 7, 7)});
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].phase, P::Stationary);
    EXPECT_EQ(t[1], (Touch{1, {6, 6}, {0, 0}, P::Began}));
    EXPECT_EQ(t[2].fingerId, 1);
    EXPECT_EQ(t[2].phase, P::Ended);
    EXPECT_EQ(t[2].position, (Vector2{7, 7}));
    EXPECT_EQ(Frame({}).size(), 1u);

    // A cancel in the frame of the down, too.
    t = Frame({E(K::FingerDown, 2, 0, 0), E(K::FingerCancel, 2, 0, 0)});
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1].phase, P::Began);
    EXPECT_EQ(t[2].phase, P::Canceled);
}

TEST_F(TouchSnapshotTest, DeviceOrderKeptWhenAFingerLifts) {
    Frame({E(K::FingerDown, 7), E(K::FingerDown, 2), E(K::FingerDown, 5)});
    auto t = Frame({E(K::FingerUp, 7)});
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].fingerId, 7);
    EXPECT_EQ(t[0].phase, P::Ended);
    t = Frame({E(K::FingerDown, 7)});
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].fingerId, 2);
    EXPECT_EQ(t[1].fingerId, 5);
    EXPECT_EQ(t[2].fingerId, 7);
    EXPECT_EQ(t[2].phase, P::Began);
}

TEST_F(TouchSnapshotTest, EventsForFingersNotDownAreIgnored) {
    EXPECT_TRUE(Frame({E(K::FingerMove, 4, 1, 1), E(K::FingerUp, 4), E(K::FingerCancel, 4)}).empty());
    // A second down of a held finger is a move, not a new finger.
    Frame({E(K::FingerDown, 1, 0, 0)});
    auto t = Frame({E(K::FingerDown, 1, 3, 0)});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, P::Moved);
}

TEST_F(TouchSnapshotTest, MultiTouchOffReportsOnlyTheFirstFinger) {
    snap.SetMultiTouchEnabled(false);
    auto t = Frame({E(K::FingerDown, 0, 1, 1), E(K::FingerDown, 1, 2, 2)});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 0);

    t = Frame({E(K::FingerMove, 1, 9, 9)});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, P::Stationary);

    // The first lifts; finger 1 is still down but stays unreported until it lifts.
    t = Frame({E(K::FingerUp, 0)});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, P::Ended);
    EXPECT_TRUE(Frame({E(K::FingerMove, 1, 3, 3)}).empty());
    EXPECT_TRUE(Frame({E(K::FingerUp, 1)}).empty());

    // Once free, the next finger down is reported.
    t = Frame({E(K::FingerDown, 2, 4, 4)});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 2);
    EXPECT_EQ(t[0].phase, P::Began);
}

TEST_F(TouchSnapshotTest, SwitchingMultiTouchOffKeepsTheOldestFinger) {
    Frame({E(K::FingerDown, 5), E(K::FingerDown, 6)});
    snap.SetMultiTouchEnabled(false);
    auto t = Frame({E(K::FingerMove, 6, 1, 1)});
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fingerId, 5);
    // Switching back on does not revive the dropped finger.
    snap.SetMultiTouchEnabled(true);
    EXPECT_EQ(Frame({E(K::FingerMove, 6, 2, 2)}).size(), 1u);
    EXPECT_EQ(Frame({E(K::FingerUp, 6), E(K::FingerDown, 6)}).size(), 2u);
}

}  // namespace
}  // namespace engine
