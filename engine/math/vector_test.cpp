/*
 * Checks quaternion and vector math against results worked out by hand; the tests share no state.
 * Rotations are mostly judged by where they send a known vector or by the angle between two
 * orientations, because q and -q turn vectors alike while their components differ. Exact equality
 * is kept for results that need no rounding, such as identity for zero input.
 */
#include "engine/math/vector.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // Pitch 90 turns the z-rotated right vector (up) onto +z; the reverse order would leave it up.
    ExpectNear(Quaternion::Euler(90.0f, 0.0f, 90.0f) * Vector3::right(), {0.0f, 0.0f, 1.0f});
    // Signs of the left-handed world: yaw 90 swings +z to +x, and pitch 90 tips it down to -y.
    ExpectNear(Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3::forward(), {1.0f, 0.0f, 0.0f});
    ExpectNear(Quaternion::Euler(90.0f, 0.0f, 0.0f) * Vector3::forward(), {0.0f, -1.0f, 0.0f});
    ExpectNear(Quaternion::Euler(0.0f, 0.0f, 90.0f) * Vector3::right(), {0.0f, 1.0f, 0.0f});

    const Vector3 angles[] = {{30, 40, 50}, {-20, 170, 300}, {80, -45, 10}};
    const Vector3 v{0.3f, -0.7f, 1.2f};
    // The rightmost factor acts first, so turning v by qz, qx and qy in turn must match the single
    // product. The components of v differ in size and none is zero, so a swapped axis shows.
    for (Vector3 e : angles) {
        Quaternion qx = Quaternion::AngleAxis(e.x, Vector3::right());
        Quaternion qy = Quaternion::AngleAxis(e.y, Vector3::up());
        Quaternion qz = Quaternion::AngleAxis(e.z, Vector3::forward());
        ExpectNear(Quaternion::Euler(e) * v, qy * (qx * (qz * v)));
    }
}

TEST(QuaternionTest, EulerRoundTripReadsBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 expected;
    };
    // Pitches stay within 90 either way, where the angles read back uniquely; the rest is
    // wrapping, as 370 to 10 and -10 to 350. The last row sits just below zero, where adding 360
    // must not round up to 360 itself.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{45, 370, 380}, {45, 10, 20}},
        {{89, 180, 359}, {89, 180, 359}},
        {{-89, 90, 1}, {271, 90, 1}},
        {{0, -0.0001f, 0}, {0, 359.9999f, 0}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        for (float comp : {e.x, e.y, e.z}) {
            EXPECT_GE(comp, 0.0f);
            EXPECT_LT(comp, 360.0f);
        }
        // Looser than the default: these are degrees up to 360, and near 89 pitch small rounding
        // errors grow when turned back into angles.
        ExpectNear(e, c.expected, 2e-3f);
    }
    // Beyond +-90 pitch and at the poles the angles differ but the rotation is the same.
    const Vector3 tricky[] = {{120, 30, 40}, {90, 30, 0}, {-90, 10, 20}, {270, 0, 0}, {180, 0, 0}};
    for (Vector3 in : tricky) {
        Quaternion q = Quaternion::Euler(in);
        Vector3 e = q.eulerAngles();
        // Euler(120, 30, 40) is the same rotation as Euler(60, 210, 220), so the angle between the
        // rotations is compared, not the components.
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(e)), 0.05f) << in.x << "," << in.y;
        EXPECT_LT(e.x, 360.0f);
        EXPECT_LT(e.y, 360.0f);
        EXPECT_LT(e.z, 360.0f);
    }
}

TEST(QuaternionTest, LookAndFromToRotations) {
    Quaternion q = Quaternion::LookRotation({1, 0, 0});
    ExpectNear(q * Vector3::forward(), {1, 0, 0});
    ExpectNear(q * Vector3::up(), {0, 1, 0});
    ExpectNear(q.eulerAngles(), {0, 90, 0});

    Quaternion tilted = Quaternion::LookRotation({0, 0, 1}, {1, 1, 0});
    ExpectNear(tilted * Vector3::up(), Vector3{1, 1, 0}.normalized());

    // Up parallel to forward and zero forward do not produce NaNs.
    ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::forward(), {0, 1, 0});
    EXPECT_EQ(Quaternion::LookRotation({0, 0, 0}), Quaternion::identity());

    ExpectNear(Quaternion::FromToRotation({1, 0, 0}, {0, 2, 0}) * Vector3::right(), {0, 1, 0});
    // Opposite directions have a zero cross product and so no unique axis; the check is just where
    // +z ends up.
    ExpectNear(Quaternion::FromToRotation({0, 0, 1}, {0, 0, -1}) * Vector3::forward(), {0, 0, -1});
    EXPECT_EQ(Quaternion::FromToRotation({0, 0, 0}, {1, 0, 0}), Quaternion::identity());
}

TEST(QuaternionTest, InterpolationAngleAndNormalize) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(b, Quaternion::Slerp(a, b, 3.0f)), 0.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::SlerpUnclamped(a, b, 1.5f)), 135.0f, 1e-2f);
    // Short way round: -q is the same rotation.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // Dot(a, negB) is about -0.707; without flipping one sign, halfway along would be 135 degrees
    // from a instead of 45.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, negB, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30.0f)), 30.0f, 1e-2f);
    Quaternion n = Quaternion::Normalize({0, 0, 0, 2});
    EXPECT_EQ(n, Quaternion::identity());
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity());
    EXPECT_EQ(Quaternion::AngleAxis(30.0f, Vector3::zero()), Quaternion::identity());
}

TEST(VectorTest, AnglesAndHelpers) {
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {-1, 0, 0}), 180.0f, 1e-4f);
    EXPECT_EQ(Vector3::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {1, 1}), 45.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);

    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3.0f), {3, 0, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3.0f), {1, 0, 0});
    ExpectNear(Vector3::ClampMagnitude({3, 4, 0}, 1.0f), {0.6f, 0.8f, 0});
    ExpectNear(Vector3::ClampMagnitude({0.3f, 0.4f, 0}, 1.0f), {0.3f, 0.4f, 0});
    // The normal is not unit length: v.n / n.n = 15 / 25 = 0.6, and 0.6 * 5 gives y = 3.
    ExpectNear(Vector3::Project({2, 3, 4}, {0, 5, 0}), {0, 3, 0});
    ExpectNear(Vector3::Project({2, 3, 4}, {0, 0, 0}), {0, 0, 0});
    ExpectNear(Vector3::ProjectOnPlane({2, 3, 4}, {0, 1, 0}), {2, 0, 4});
    ExpectNear(Vector3::Reflect({1, -1, 0}, {0, 1, 0}), {1, 1, 0});

    Vector4 v4{1, 2, 2, 4};
    EXPECT_FLOAT_EQ(v4.magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(Vector4::Dot(v4, {1, 1, 1, 1}), 9.0f);
    EXPECT_EQ(Vector4(Vector3{1, 2, 3}, 1).xyz(), (Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace engine
