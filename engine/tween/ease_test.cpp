/*
 * Pins the easing curves to known numbers. A table gives the midpoint of each ease, and further
 * tests cover other times, the fallback for Unset and which curves may leave the unit range. Ends
 * are compared exactly because EaseValue returns them as constants, while computed values get a
 * tolerance of 2e-6.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseCase {
    Ease ease;
    float half;  // value at t = 0.5
};

// Holds each ease except Unset, which has its own test. In and Out midpoints of a family add up to
// 1, as 0.25 and 0.75 do for Quad, and InOut midpoints are 0.5. A new ease needs a row here to be
// covered.
constexpr EaseCase kCases[] = {
    {Ease::Linear, 0.5f},         {Ease::InSine, 0.29289322f},   {Ease::OutSine, 0.70710678f},
    {Ease::InOutSine, 0.5f},      {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},      {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},     {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},     {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},     {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},      {Ease::InCirc, 0.13397460f},   {Ease::OutCirc, 0.86602540f},
    {Ease::InOutCirc, 0.5f},      {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},      {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f},   {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(EaseTest, EndsAreExactAndMidpointsMatchTheTable) {
    for (const EaseCase& c : kCases) {
        // Names the ease in failure messages, since the loop shares the same assertions.
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 2e-6f);
        // Outside [0, 1] the fraction is clamped.
        EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 2.0f), 1.0f);
    }
}

TEST(EaseTest, KnownValuesAwayFromTheMiddle) {
    struct Case {
        Ease ease;
        float t;
        float v;
    };
    // These reach branches the midpoints miss: OutBounce at 0.2 is on its first parabola, 7.5625 *
    // 0.04 = 0.3025, and OutSine at 1/3 is the sine of 30 degrees, 0.5.
    const Case cases[] = {
        {Ease::OutQuad, 0.25f, 0.4375f},  {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutBounce, 0.2f, 0.3025f}, {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InQuad, 0.1f, 0.01f},      {Ease::OutSine, 1.0f / 3.0f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.v, 2e-6f) << EaseName(c.ease) << " at " << c.t;
    }
}

TEST(EaseTest, DefaultIsOutQuadAndUnsetFallsBackToIt) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    for (float t : {0.1f, 0.5f, 0.9f}) EXPECT_EQ(EaseValue(Ease::Unset, t), EaseValue(kDefaultEase, t));
}

TEST(EaseTest, OvershootingEasesLeaveTheUnitRangeAndMonotoneOnesDoNot) {
    float backMax = 0.0f, elasticMin = 1.0f, quadPrev = 0.0f;
    // The ends are skipped because they are fixed at 0 and 1. InOutQuint is the curve checked for
    // never falling from one step to the next.
    for (int i = 1; i < 100; ++i) {
        float t = static_cast<float>(i) / 100.0f;
        backMax = std::max(backMax, EaseValue(Ease::OutBack, t));
        elasticMin = std::min(elasticMin, EaseValue(Ease::InElastic, t));
        float q = EaseValue(Ease::InOutQuint, t);
        EXPECT_GE(q, quadPrev);
        quadPrev = q;
    }
    // OutBack peaks near 1.1 and InElastic dips to about -0.37, so both limits leave room for the
    // coarse steps of 0.01.
    EXPECT_GT(backMax, 1.09f);
    EXPECT_LT(elasticMin, -0.1f);
}

}  // namespace
}  // namespace engine
