/*
 * Drives the three tweens by hand with chosen time steps and compares value and busy flag after
 * the last step, then covers idle, Set and Stop, and finally the clamped curve wrapper. The tweens
 * keep only a pointer to their curve, so each test declares its curves before the tweens that use
 * them.
 */
#include "foundation/nu/nu_move.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/nu/clamped_animation_curve.h"

namespace Nu {
namespace {

using engine::AnimationCurve;
using engine::Keyframe;
using engine::Vector2;
using engine::Vector3;

// The middle key lies above 1 so that a clamped and an unclamped factor give different results: 10
// against 12 on a run from 0 to 10.
AnimationCurve Overshoot() {  // 0 -> 1.2 at the middle -> 1, flat tangents
    return AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.2f}, {1.0f, 1.0f}});
}
AnimationCurve Dip() { return AnimationCurve({{0.0f, 0.0f}, {0.5f, -0.5f}, {1.0f, 1.0f}}); }

TEST(NuMoveTest, FloatAndVectorTweensOverACaseTable) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    const AnimationCurve overshoot = Overshoot();
    const AnimationCurve dip = Dip();
    const AnimationCurve short09 = AnimationCurve::Linear(0, 0, 1, 0.9f);
    // A curve that is not 0 at its start shows that an update with dt 0 still evaluates: the value
    // moves from 0 to 3.
    const AnimationCurve startsHigh = AnimationCurve::Constant(0, 1, 0.3f);
    struct Case {
        const char* name;
        const AnimationCurve* curve;
        float time;
        std::vector<float> dts;
        float moveF;    // from 0 to 10
        float vectorX;  // from (0, 0) to (10, 0), clamped factor
        bool busy;
    };
    // Steps are summed before the comparison with the time, so reaching it exactly already ends
    // the run. With time 0 or below, the first update ends it before the fraction is divided by
    // that time.
    const Case cases[] = {
        {"linear half", &linear, 1.0f, {0.5f}, 5.0f, 5.0f, true},
        {"linear end", &linear, 1.0f, {0.5f, 0.5f}, 10.0f, 10.0f, false},
        {"past the end", &linear, 1.0f, {3.0f}, 10.0f, 10.0f, false},
        {"zero time ends on the first update", &linear, 0.0f, {0.0f}, 10.0f, 10.0f, false},
        {"negative time", &linear, -1.0f, {0.1f}, 10.0f, 10.0f, false},
        {"dt 0 reads curve(0)", &startsHigh, 1.0f, {0.0f}, 3.0f, 3.0f, true},
        {"overshoot", &overshoot, 1.0f, {0.5f}, 12.0f, 10.0f, true},
        {"undershoot", &dip, 1.0f, {0.5f}, -5.0f, 0.0f, true},
        {"curve ending at 0.9 still ends on to", &short09, 2.0f, {1.0f, 1.0f}, 10.0f, 10.0f, false},
        {"null curve is linear", nullptr, 2.0f, {0.5f}, 2.5f, 2.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveF f;
        MoveVector2 v2;
        MoveVector3 v3;
        f.Start(0.0f, 10.0f, c.curve, c.time);
        v2.Start({0, 0}, {10, 0}, c.curve, c.time);
        v3.Start({0, 0, 0}, {10, 0, 0}, c.curve, c.time);
        // Start already shows the from value, before the curve is read.
        EXPECT_EQ(f.value(), 0.0f);
        float fr = 0.0f;
        Vector2 r2;
        Vector3 r3;
        for (float dt : c.dts) {
            fr = f.Update(dt);
            r2 = v2.Update(dt);
            r3 = v3.Update(dt);
        }
        EXPECT_NEAR(fr, c.moveF, 1e-4f);
        EXPECT_EQ(fr, f.value());
        EXPECT_NEAR(r2.x, c.vectorX, 1e-4f);
        EXPECT_NEAR(r3.x, c.vectorX, 1e-4f);
        EXPECT_EQ(f.isBusy(), c.busy);
        EXPECT_EQ(v2.isBusy(), c.busy);
        EXPECT_EQ(v3.isBusy(), c.busy);
        if (!c.busy) {
            EXPECT_EQ(fr, 10.0f);  // exact, whatever the curve's last value
            EXPECT_EQ(r2, (Vector2{10, 0}));
            EXPECT_EQ(r3, (Vector3{10, 0, 0}));
        }
    }
}

// Once a run is ended early, later updates must return the held value and ignore the time they are
// given.
TEST(NuMoveTest, IdleSetAndStop) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    MoveF f;
    EXPECT_FALSE(f.isBusy());
    // A tween that was never started holds the default value, 0.
    EXPECT_EQ(f.Update(1.0f), 0.0f);
    f.Start(0.0f, 10.0f, linear, 1.0f);
    f.Update(0.25f);
    f.Set(-3.0f);
    EXPECT_FALSE(f.isBusy());
    EXPECT_EQ(f.Update(0.5f), -3.0f);

    MoveVector3 v;
    v.Start({0, 0, 0}, {0, 4, 0}, linear, 1.0f);
    v.Update(0.5f);
    v.Stop();
    EXPECT_FALSE(v.isBusy());
    // Half of the run towards 4 gives 2, and Stop freezes it there instead of jumping to the end.
    EXPECT_EQ(v.Update(1.0f), (Vector3{0, 2, 0}));
    v.Set({1, 1, 1});
    EXPECT_EQ(v.value(), (Vector3{1, 1, 1}));
}

// Times outside the keys are read at the nearest end key. The range is fixed on construction, so
// the key added at 2.0 does not move the upper limit from 0.8.
TEST(NuMoveTest, ClampedCurveHoldsItsEndKeysAndKeepsTheRangeItWasMadeWith) {
    AnimationCurve curve({{0.2f, 1.0f}, {0.8f, 3.0f}});
    ClampedAnimationCurve clamped(curve);
    EXPECT_EQ(clamped.minTime(), 0.2f);
    EXPECT_EQ(clamped.maxTime(), 0.8f);
    EXPECT_EQ(clamped.Evaluate(0.0f), curve.Evaluate(0.2f));
    EXPECT_EQ(clamped.Evaluate(5.0f), curve.Evaluate(0.8f));
    EXPECT_EQ(clamped.Evaluate(0.5f), curve.Evaluate(0.5f));
    curve.AddKey(Keyframe{2.0f, 10.0f});
    EXPECT_EQ(clamped.maxTime(), 0.8f);
    EXPECT_EQ(clamped.Evaluate(5.0f), curve.Evaluate(0.8f));
    EXPECT_NE(clamped.Evaluate(5.0f), curve.Evaluate(5.0f));
}

}  // namespace
}  // namespace Nu
