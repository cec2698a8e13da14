/*
 * Checks the rope and the spline against results that can be worked out by hand. Each rope takes a
 * single step, so its expected positions follow from the start layout, gravity and one pass over
 * the links. The spline samples are compared mainly with the control points the curve must pass
 * through.
 */
#include "minigames/ahoge/rope.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST(Rope, AFreeRopeFallsAsOneBodyAndKeepsItsLengths) {
    std::vector<Vector3> points = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}};
    const std::vector<Vector3> start = points;
    Rope::Param param;
    Rope rope(points, param);
    const float dt = 1.0f / 60.0f;
    // The points all fall by the same 9.8 × 0.5 / 3600, about 0.00136, so the links keep their
    // lengths and need no real correction.
    rope.Update(dt);
    for (std::size_t i = 0; i < points.size(); ++i)
        ExpectNear(points[i], start[i] + param.gravity * (0.5f * dt * dt), "gravity × 0.5·dt²");
    for (std::size_t i = 0; i + 1 < points.size(); ++i) EXPECT_NEAR((points[i + 1] - points[i]).magnitude(), 1.0f, 1e-5f);
}

TEST(Rope, PinnedEndsConstrainAndSlowPointsSettle) {
    std::vector<Vector3> pair = {{0, 0, 0}, {0, 1, 0}};
    Rope::Param param;
    Rope rope(pair, param);
    rope.SetFixed(0, true);
    rope.SetFixed(1, true);
    // The link is now 3 long against a rest length of 1, so the correction of -2 brings the tip
    // from x = 3 to 1.
    rope.SetPosition(1, {3, 0, 0});
    rope.Update(0.1f);
    ExpectNear(pair[1], {1, 0, 0}, "the constraint moves even a fixed second point to the rest distance");

    std::vector<Vector3> still = {{0, 0, 0}, {0, -1, 0}};
    Rope::Param calm;
    calm.gravity = {0.0f, -0.001f, 0.0f};  // moves far less than convergeSpd × dt
    Rope resting(still, calm);
    resting.SetFixed(0, true);
    // The fall is at most 0.000005, or 0.00005 units/s over 0.1 s, far below the limit of 0.01.
    resting.Update(0.1f);
    EXPECT_TRUE(resting.point(1).isConverge()) << "a point slower than convergeSpd stops";
}

TEST(CatmullRomCurve, SamplesHitTheControlPointsAndStopAtTheLast) {
    const std::vector<Vector3> p = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 1, 2}, {6, 0, 0}};
    const int segments = 4;
    // These give 1, 2 and 3 samples per segment; 9 and 13 also leave a remainder of 1, which must
    // land on the last point.
    for (int total : {4, 9, 13}) {
        const int per = total / segments;
        ExpectNear(CatmullRomCurve::InterpolatePositions(p, 0, total), p[0], "sample 0");
        for (int k = 1; k <= segments; ++k)
            ExpectNear(CatmullRomCurve::InterpolatePositions(p, per * k, total), p[static_cast<std::size_t>(k)],
                       "sample per·k");
        for (int idx = per * segments; idx < total + 2; ++idx)
            ExpectNear(CatmullRomCurve::InterpolatePositions(p, idx, total), p.back(), "past per·S");
    }
    const std::vector<Vector3> three = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    ExpectNear(CatmullRomCurve::Calc(three, 0, 0.0f), three[0], "segment 0 start");
    ExpectNear(CatmullRomCurve::Calc(three, 0, 1.0f), three[1], "segment 0 end");
    ExpectNear(CatmullRomCurve::Calc(three, 1, 0.0f), three[1], "segment 1 start");
    ExpectNear(CatmullRomCurve::Calc(three, 1, 1.0f), three[2], "segment 1 end");
    // Four points are the fewest with a middle segment. Evenly spaced x stays linear there, so
    // halfway from 1 to 2 is 1.5.
    const std::vector<engine::Vector2> flat = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    EXPECT_NEAR(CatmullRomCurve::Calc(flat, 1, 0.5f).x, 1.5f, 1e-5f);
}

}  // namespace
