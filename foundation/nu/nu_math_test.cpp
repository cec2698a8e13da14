/*
 * Checks the numeric, bit and geometry helpers against hand-worked answers, mostly through tables
 * of cases run in a loop. Each test builds its own inputs, so no state passes between tests and
 * their order does not matter. Many rows sit on a boundary, such as halves, touching faces,
 * tangents or a zero pivot, because that is where a small rewrite of a helper would change the
 * answer. Exact comparison is used where float arithmetic is expected to land on the value, and a
 * tolerance elsewhere.
 */
#include "foundation/nu/nu_math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"

namespace Nu {
namespace {

using AABB = Math::AABB;
using AABB2D = Math::AABB2D;

// The two rounders differ only on exact halves whose even neighbour lies nearer zero: 2.5 gives 3
// here and 2 in the engine, while 1.5 gives 2 in both. Swapping one for the other would therefore
// pass most inputs.
TEST(NuMathTest, RoundToIntAwayFromZeroVersusEngineHalfToEven) {
    struct Case {
        float in;
        int awayFromZero;
        int toEven;
    };
    // 0.49999997 is the largest float below one half. Adding 0.5 to it in float arithmetic rounds
    // up to 1.0, so a rounder written as floor(x + 0.5) would return 1 where 0 is expected.
    const Case cases[] = {
        {0.5f, 1, 0},   {-0.5f, -1, 0}, {1.5f, 2, 2},   {2.5f, 3, 2},  {-2.5f, -3, -2},
        {1.4f, 1, 1},   {-1.6f, -2, -2}, {0.49999997f, 0, 0}, {3.0f, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Math::RoundToInt(c.in), c.awayFromZero) << c.in;
        EXPECT_EQ(engine::Mathf::RoundToInt(c.in), c.toEven) << c.in;
    }
}

TEST(NuMathTest, NumbersAndFrameSnapping) {
    EXPECT_EQ(Math::_INV_TIME_PRE_FRAME_FPS60, 59.999996f);
    EXPECT_LT(Math::_INV_TIME_PRE_FRAME_FPS60, 60.0f);
    EXPECT_EQ(Math::_TIME_PRE_FRAME_FPS60, 1.0f / 60.0f);
    // The factor just below 60 loses a frame on exact frame boundaries.
    EXPECT_EQ(Math::NormalizeTimeFPS60(1.0f), 59.0f * 0.016666668f);
    // 0.5 times 59.999996 is just under 30, so the whole-frame count drops to 29.
    EXPECT_EQ(Math::NormalizeTimeFPS60(0.5f), 29.0f * 0.016666668f);
    // 1.01 times 59.999996 is about 60.6, far enough past the boundary for the count to reach 60.
    EXPECT_EQ(Math::NormalizeTimeFPS60(1.01f), 60.0f * 0.016666668f);
    EXPECT_EQ(Math::NormalizeTimeFPS60(0.0f), 0.0f);

    EXPECT_EQ(Math::Lerp(2.0f, 4.0f, 1.5f), 5.0f);  // not clamped
    EXPECT_EQ(Math::Cross2D({1, 0}, {0, 1}), 1.0f);
    EXPECT_EQ(Math::Cross2D({0, 1}, {1, 0}), -1.0f);

    struct GcdCase {
        int a, b, gcd;
    };
    // Both argument orders and zeros are covered. The last pair takes several Euclid steps:
    // remainders 192, 18, 12, 6, then 0, which leaves 6.
    const GcdCase gcds[] = {{12, 18, 6}, {18, 12, 6}, {7, 0, 7}, {0, 7, 7}, {0, 0, 0},
                            {1920, 1080, 120}, {2532, 1170, 6}};
    for (const GcdCase& g : gcds) EXPECT_EQ(Math::Gcd(g.a, g.b), g.gcd) << g.a << "," << g.b;
}

TEST(NuMathTest, BitCounts) {
    struct Case {
        std::uint32_t bits;
        std::uint32_t ones;
        int clz, ctz, log2;
    };
    // The zero row fixes the results that have no set bit to point at. In every row log2 equals 31
    // minus clz, even for zero, where 31 - 32 gives -1. 0x80000001 tells the two ends apart: no
    // zeros on either side, yet the highest bit is 31.
    const Case cases[] = {
        {0u, 0, 32, 32, -1},
        {1u, 1, 31, 0, 0},
        {8u, 1, 28, 3, 3},
        {0x80000000u, 1, 0, 31, 31},
        {0x80000001u, 2, 0, 0, 31},
        {0xFFFFFFFFu, 32, 0, 0, 31},
        {0x0000F0F0u, 8, 16, 4, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Math::CountBit1(c.bits), c.ones) << c.bits;
        EXPECT_EQ(Math::CountBit0(c.bits), 32u - c.ones) << c.bits;
        EXPECT_EQ(Math::CountLeadingZero(c.bits), c.clz) << c.bits;
        EXPECT_EQ(Math::CountTrailingZero(c.bits), c.ctz) << c.bits;
        EXPECT_EQ(Math::ILog2(c.bits), c.log2) << c.bits;
    }
}

TEST(NuMathTest, GaussJordan) {
    // Parabola through (1,2), (2,5), (3,10): y = x^2 + 1.
    const float parabola[3][4] = {{1, 1, 1, 2}, {4, 2, 1, 5}, {9, 3, 1, 10}};
    // The stale 42 must be replaced, not kept or appended to. Elimination meets the pivots 1, -2
    // and 1, so the pivot limit has to be applied to the magnitude; a signed comparison would
    // reject this system.
    std::vector<float> s{42.0f};
    ASSERT_TRUE(Math::GaussJordan(s, parabola));
    ASSERT_EQ(s.size(), 3u);
    EXPECT_NEAR(s[0], 1.0f, 1e-5f);
    EXPECT_NEAR(s[1], 0.0f, 1e-5f);
    EXPECT_NEAR(s[2], 1.0f, 1e-5f);

    // A zero pivot fails even though swapping rows would solve it.
    std::vector<std::vector<float>> zeroPivot{{0, 1, 2}, {1, 0, 3}};
    // Starts longer than the answer, so the check for two zeros also proves that the vector is
    // shrunk on failure.
    s = {7.0f, 7.0f, 7.0f};
    EXPECT_FALSE(Math::GaussJordan(s, zeroPivot));
    EXPECT_EQ(s, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(zeroPivot[0][0], 0.0f);  // caller's array untouched

    // Wrong shape (2 x 2) fails at once with N zeros.
    std::vector<std::vector<float>> square{{1, 2}, {3, 4}};
    EXPECT_FALSE(Math::GaussJordan(s, square));
    EXPECT_EQ(s, (std::vector<float>{0.0f, 0.0f}));
    // The first row has the right three entries and the second only two, so looking at the first
    // row's length alone would not catch the bad shape.
    std::vector<std::vector<float>> ragged{{1, 0, 2}, {0, 1}};
    EXPECT_FALSE(Math::GaussJordan(s, ragged));
    EXPECT_FALSE(Math::GaussJordan(s, std::vector<std::vector<float>>{}));
    EXPECT_TRUE(s.empty());
}

// Each input makes a wrong update order visible. For (1, 1) turned a quarter, x becomes -1;
// computing y from that new x would give -1 instead of 1. RotYRad has the same trap between x and
// z: reusing the new x, now 0, would lose the expected z of -1.
TEST(NuMathTest, RotationsInPlaceUseOldCoordinates) {
    const float h = 1.57079633f;
    Vector3 v{1, 0, 0};
    Math::RotYRad(v, h);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.z, -1.0f, 1e-6f);
    Vector3 w{1, 1, 5};
    Math::RotZRad(w, h);
    EXPECT_NEAR(w.x, -1.0f, 1e-6f);
    EXPECT_NEAR(w.y, 1.0f, 1e-6f);
    EXPECT_EQ(w.z, 5.0f);
    Vector2 u{1, 1};
    Math::RotZRad2D(u, h);
    EXPECT_NEAR(u.x, -1.0f, 1e-6f);
    EXPECT_NEAR(u.y, 1.0f, 1e-6f);
}

TEST(NuMathTest, BoxTestsAreStrict) {
    struct Case {
        Vector3 aMin, aMax, bMin, bMax;
        bool xyz, xy;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, {2, 2, 2}, true, true},
        {{0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {2, 1, 1}, false, false},   // shared x face
        {{0, 0, 0}, {1, 1, 1}, {0, -1, 0}, {1, 0, 1}, false, false},  // shared y face
        {{0, 0, 0}, {1, 1, 1}, {0, 0, 1}, {1, 1, 2}, false, true},    // shared z face: xy ignores z
        {{0, 0, 0}, {1, 1, 1}, {0, 0, 5}, {1, 1, 6}, false, true},    // apart in z only
        {{0, 0, 0}, {1, 1, 1}, {2, 0, 0}, {3, 1, 1}, false, false},
    };
    // Every overload runs on the same row, so the forms cannot drift apart. The swapped call
    // checks that the order of the boxes does not matter.
    for (const Case& c : cases) {
        AABB a(c.aMin, c.aMax), b(c.bMin, c.bMax);
        EXPECT_EQ(Math::IntersectAABB(c.aMin, c.aMax, c.bMin, c.bMax), c.xyz);
        EXPECT_EQ(Math::IntersectAABB(a, b), c.xyz);
        EXPECT_EQ(Math::IntersectAABB(b, a), c.xyz);
        EXPECT_EQ(Math::IntersectAABBXY(c.aMin, c.aMax, c.bMin, c.bMax), c.xy);
        EXPECT_EQ(Math::IntersectAABBXY(a, b), c.xy);
        // Dropping z turns the 3D boxes into 2D ones, which is why this overload is held to the xy
        // column.
        AABB2D a2(a.min.xy(), a.max.xy()), b2(b.min.xy(), b.max.xy());
        EXPECT_EQ(Math::IntersectAABB(a2, b2), c.xy);
    }
    // The threshold applies to each axis separately. The differences are 0.09 and 0.05, both under
    // 0.1, although the straight-line distance is about 0.103 and would fail.
    EXPECT_TRUE(Math::ApproximatelyEqual({1, 1}, {1.09f, 0.95f}, 0.1f));
    EXPECT_FALSE(Math::ApproximatelyEqual({1, 1}, {1.0f, 1.5f}, 0.5f));  // strict
}

TEST(NuMathTest, SphereAgainstBoxTouchingCounts) {
    AABB box({0, 0, 0}, {1, 1, 1});
    // The nearest box point is (1, 0.5, 0.5), exactly one radius away; the next line shortens the
    // radius slightly to lose the contact.
    EXPECT_TRUE(Math::Intersect3DAABBCircle(box, {2, 0.5f, 0.5f}, 1.0f));
    EXPECT_FALSE(Math::Intersect3DAABBCircle(box, {2, 0.5f, 0.5f}, 0.999f));
    EXPECT_TRUE(Math::Intersect3DAABBCircle(box, {0.5f, 0.5f, 0.5f}, 0.0f));  // centre inside
    EXPECT_TRUE(Math::Intersect3DAABBCircle(box, {4, 5, 1}, 5.0f));          // 3-4-5 to a corner
    Vector3 closest;
    // Each axis is clamped on its own: -3 rises to 0, 0.5 is already inside and stays, and 9 falls
    // to 1.
    Math::ClosestPt3DAABBToPoint(closest, {-3, 0.5f, 9}, box);
    EXPECT_EQ(closest, (Vector3{0, 0.5f, 1}));
}

TEST(NuMathTest, RayAgainstSphere) {
    struct Case {
        Vector3 p0, dir;
        int hits;
        float t;
    };
    // The sphere is the unit sphere at the origin. In the first row the ray enters at z = -1, four
    // units from its start. The last row separates a start on the surface from a start inside:
    // both crossings, at 0 and 2, still count.
    const Case cases[] = {
        {{0, 0, -5}, {0, 0, 1}, 2, 4.0f},   // crosses
        {{0, 0, 0}, {0, 0, 1}, 1, 0.0f},    // starts inside
        {{1, 0, -5}, {0, 0, 1}, 1, 5.0f},   // tangent
        {{0, 0, -5}, {0, 0, -1}, 0, 0.0f},  // outside, pointing away
        {{2, 0, -5}, {0, 0, 1}, 0, 0.0f},   // misses
        {{0, 0, -1}, {0, 0, 1}, 2, 0.0f},   // starts on the surface, pointing in
    };
    for (const Case& c : cases) {
        // The seed is a value no row expects, so the rows without a hit also prove that rayT is
        // set to 0 rather than left alone.
        float t = -99.0f;
        EXPECT_EQ(Math::Intersect3DRaySphere(t, c.p0, c.dir, {0, 0, 0}, 1.0f), c.hits)
            << c.p0.x << "," << c.p0.z;
        EXPECT_FLOAT_EQ(t, c.t);
    }
}

TEST(NuMathTest, CapsuleBoxesAndCircles) {
    Math::Capsule2D cap;
    // Size (1, 3) gives radius 0.5 and a straight half length of 1.5 - 0.5 = 1. Around the offset
    // (0, 1) the end centres are therefore at y 0 and 2.
    cap.SetLocalCapsuleUnScaled({{0, 1}, {1, 3}, CapsuleDirection2D::Horizontal, {}});
    EXPECT_EQ(cap.st, (Vector2{0, 0}));  // direction ignored: always upright
    EXPECT_EQ(cap.ed, (Vector2{0, 2}));
    EXPECT_EQ(cap.radius, 0.5f);
    AABB2D box;
    cap.GetContainingAABB(box);
    EXPECT_EQ(box.min, (Vector2{-0.5f, -0.5f}));
    EXPECT_EQ(box.max, (Vector2{0.5f, 2.5f}));
    cap.GetBodyAABB(box);
    EXPECT_EQ(box.min, (Vector2{-0.5f, 0}));
    EXPECT_EQ(box.max, (Vector2{0.5f, 2}));
    Math::Circle lower, upper;
    cap.GetLowerCircle(lower);
    cap.GetUpperCircle(upper);
    EXPECT_EQ(lower.center, cap.st);
    EXPECT_EQ(upper.center, cap.ed);
    EXPECT_EQ(upper.radius, 0.5f);

    // Width at least the height: one circle at the offset.
    Math::Capsule2D round;
    // The radius is half the width, 1, which exceeds the half height of 0.5. The straight half
    // length must stop at 0, or st would end up above ed.
    round.SetLocalCapsuleUnScaled({{0.5f, 0.25f}, {2, 1}, CapsuleDirection2D::Vertical, {}});
    EXPECT_EQ(round.st, (Vector2{0.5f, 0.25f}));
    EXPECT_EQ(round.ed, round.st);
    EXPECT_EQ(round.radius, 1.0f);
}

TEST(NuMathTest, LocalAABBOfCapsuleCollider) {
    struct Case {
        CapsuleCollider2DShape shape;
        Vector3 center, extents;
    };
    const Quaternion none;
    // Expected extents are the radius on every axis plus the size of the turned half axis. With
    // size (1, 3) and a 90 degree turn about z, the half axis (0, 1) becomes (-1, 0), so x is 0.5
    // + 1 = 1.5 and y is 0.5. The offset (1, 0) turns with it to (0, 1).
    const Case cases[] = {
        {{{0, 0}, {1, 3}, CapsuleDirection2D::Vertical, none}, {0, 0, 0}, {0.5f, 1.5f, 0.5f}},
        {{{0, 0}, {3, 1}, CapsuleDirection2D::Horizontal, none}, {0, 0, 0}, {1.5f, 0.5f, 0.5f}},
        {{{0, 0}, {2, 1}, CapsuleDirection2D::Vertical, none}, {0, 0, 0}, {1, 1, 1}},  // no body
        // Rotations turn the half axis to negative components: the box must not shrink.
        {{{1, 0}, {1, 3}, CapsuleDirection2D::Vertical, Quaternion::Euler(0, 0, 90)},
         {0, 1, 0}, {1.5f, 0.5f, 0.5f}},
        {{{0, 2}, {1, 3}, CapsuleDirection2D::Vertical, Quaternion::Euler(0, 0, 180)},
         {0, -2, 0}, {0.5f, 1.5f, 0.5f}},
        {{{0, 0}, {3, 1}, CapsuleDirection2D::Horizontal, Quaternion::Euler(0, 180, 0)},
         {0, 0, 0}, {1.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        Bounds b;
        Math::GetLocalAABB(b, c.shape);
        EXPECT_NEAR(b.center.x, c.center.x, 1e-5f);
        EXPECT_NEAR(b.center.y, c.center.y, 1e-5f);
        EXPECT_NEAR(b.center.z, c.center.z, 1e-5f);
        EXPECT_NEAR(b.extents.x, c.extents.x, 1e-5f);
        EXPECT_NEAR(b.extents.y, c.extents.y, 1e-5f);
        EXPECT_NEAR(b.extents.z, c.extents.z, 1e-5f);

        // The AABB form is the same box, and a small box at its centre overlaps it.
        AABB box;
        Math::GetLocalAABB(box, c.shape);
        EXPECT_NEAR(box.min.y, b.min().y, 1e-6f);
        EXPECT_NEAR(box.max.x, b.max().x, 1e-6f);
        // The probe reaches only 0.1 from the expected centre, so a box with min and max swapped
        // on some axis would fail the strict overlap tests.
        AABB probe(c.center - Vector3{0.1f, 0.1f, 0.1f}, c.center + Vector3{0.1f, 0.1f, 0.1f});
        EXPECT_TRUE(Math::IntersectAABB(box, probe));
        EXPECT_TRUE(Math::IntersectAABBXY(probe, box));
    }
}

}  // namespace
}  // namespace Nu
