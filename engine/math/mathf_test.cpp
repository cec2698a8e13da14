/*
 * Checks the scalar helpers of Mathf against hand-picked values, mostly at their boundaries:
 * rounding ties, equal or reversed ranges, angles crossing 0/360 and a zero time step. The tests
 * share no state, so each can run alone. Results that are exact in float use EXPECT_EQ, and those
 * that may pick up rounding use EXPECT_FLOAT_EQ or a tolerance.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(MathfTest, RoundHalfToEvenTable) {
    struct Case {
        float in;
        float rounded;
    };
    // The last row holds the values that break a floor(x + 0.5f) shortcut: 0.49999997f + 0.5f
    // rounds up to 1, and 8388609.5 does not fit in a float, so that sum becomes 8388610.
    const Case cases[] = {
        {0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},   {3.5f, 4.0f},  {-0.5f, -0.0f},
        {-1.5f, -2.0f}, {-2.5f, -2.0f}, {1.4f, 1.0f},   {1.6f, 2.0f},  {-1.4f, -1.0f},
        {0.49999997f, 0.0f}, {8388609.0f, 8388609.0f}, {0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.rounded) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.rounded)) << c.in;
    }
}

TEST(MathfTest, FloorCeilToInt) {
    // Floor goes towards minus infinity, while a plain int cast would turn -0.5 into 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.0f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.0001f), 3);
}

TEST(MathfTest, ApproximatelyEdges) {
    struct Case {
        float a, b;
        bool expected;
    };
    const float eps = Mathf::Epsilon;
    const Case cases[] = {
        {0.0f, 0.0f, true},
        {0.0f, eps * 7.0f, true},         // below the absolute floor 8 * Epsilon
        {0.0f, eps * 8.0f, false},        // strict
        {0.0f, 1e-40f, false},
        {1.0f, 1.0f + 5.96e-8f, true},    // one ulp above 1
        {1.0f, 1.000002f, false},         // > 1e-6 relative
        {1e6f, 1e6f + 0.5f, true},        // relative: 1e-6 * 1e6 = 1
        {1e6f, 1e6f + 1.125f, false},     // just over 1e-6 * 1000001.125
        {-1.0f, 1.0f, false},
        {-3.0f, -3.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // The swapped call demands symmetry, so the relative tolerance cannot depend on one
        // argument alone.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(MathfTest, ClampLerpInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // t = 2 is clamped to 1 here and stops at 4; the unclamped form gives 2 + (4 - 2) * 2 = 6.
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal ends would divide by zero, so the result is defined as 0. In the reversed range below,
    // (5 - 4) / (2 - 4) = -0.5 clamps to 0.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

TEST(MathfTest, AnglesWrapTheShortWay) {
    // The raw difference is -340, which wraps to +20. Exactly half a turn keeps the positive sign.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    // 350 + 20 * 0.5 = 360: the result is not wrapped back into one turn.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // A step larger than the 20 degrees left returns the target as passed in, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 0.25f), 1.25f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 5.0f), 2.0f);
}

TEST(MathfTest, RepeatPingPongSmoothStep) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // Negative input still lands inside the range, where std::fmod would give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    // PingPong has a period of twice the length: 4 is one past the turn at 3 and gives 2, and 7 is
    // one into the next period and gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // t * t * (3 - 2t) = 0.0625 * 2.5 = 0.15625 of the way to 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    float v = 0.0f;
    float x = 0.0f;
    float prev = x;
    for (int i = 0; i < 600; ++i) {
        // v carries the velocity from one step to the next, so it is declared outside the loop.
        // 600 steps of 1/60 s simulate ten seconds.
        x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(x, 10.0f);
        ASSERT_GE(x, prev);
        prev = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    // Speed cap: 1 unit/s over one second of steps moves at most ~1 unit.
    v = 0.0f;
    x = 0.0f;
    for (int i = 0; i < 60; ++i) x = Mathf::SmoothDamp(x, 100.0f, v, 0.1f, 1.0f, 1.0f / 60.0f);
    EXPECT_LE(x, 1.01f);
    // Zero time step changes nothing.
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, v, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
}

}  // namespace
}  // namespace engine
