/*
 * Checks the camera conversions against values worked out by hand and against each other. The hand
 * values mostly use a 90 degree field of view, where the half height at a distance equals that
 * distance. The parameterized suite takes world points to the screen and back for perspective and
 * orthographic cameras, over full and partial pixel rectangles, and compares the projector and the
 * rays on the way.
 */
#include "engine/camera/camera_math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(CameraMath, ProjectionMatricesMatchHandValues) {
    // With near 1 and far 3, m22 is -(3 + 1) / (3 - 1) = -2 and m23 is -2 * 3 * 1 / (3 - 1) = -3.
    // tan(45) is 1, so m11 is 1 and m00 is 1 / aspect = 0.5.
    Matrix4x4 p = CameraMath::DefaultProjection(false, 90.0f, 5.0f, 2.0f, 1.0f, 3.0f);
    EXPECT_NEAR(p.m00, 0.5f, 1e-6f);
    EXPECT_NEAR(p.m11, 1.0f, 1e-6f);
    EXPECT_NEAR(p.m22, -2.0f, 1e-6f);
    EXPECT_NEAR(p.m23, -3.0f, 1e-6f);
    EXPECT_EQ(p.m32, -1.0f);
    EXPECT_EQ(p.m33, 0.0f);

    // The half extents are 10 and 5, giving 1/10 and 1/5. The depth range is 10, so m22 is -2/10
    // and m23 is -(11 + 1)/10.
    Matrix4x4 o = CameraMath::DefaultProjection(true, 60.0f, 5.0f, 2.0f, 1.0f, 11.0f);
    EXPECT_NEAR(o.m00, 0.1f, 1e-6f);
    EXPECT_NEAR(o.m11, 0.2f, 1e-6f);
    EXPECT_NEAR(o.m22, -0.2f, 1e-6f);
    EXPECT_NEAR(o.m23, -1.2f, 1e-6f);
    EXPECT_EQ(o.m33, 1.0f);
    EXPECT_EQ(o.m32, 0.0f);

    EXPECT_EQ(CameraMath::GPUProjection(p), p);
}

TEST(CameraMath, ViewportOfKnownPoints) {
    // At the origin looking along +z, 90 degrees vertical, aspect 2.
    CameraView v{{}, Quaternion::identity(),
                 CameraMath::DefaultProjection(false, 90.0f, 5.0f, 2.0f, 0.3f, 100.0f),
                 {0.0f, 0.0f, 200.0f, 100.0f}};
    // At depth 5 the view reaches 5 up and 10 sideways, so y = 5 lands on the top edge and (-10,
    // -5) on the bottom left corner.
    ExpectNear(CameraMath::WorldToViewport(v, {0, 0, 5}), {0.5f, 0.5f, 5.0f});
    ExpectNear(CameraMath::WorldToViewport(v, {0, 5, 5}), {0.5f, 1.0f, 5.0f});
    ExpectNear(CameraMath::WorldToViewport(v, {-10, -5, 5}), {0.0f, 0.0f, 5.0f});
    ExpectNear(CameraMath::WorldToScreen(v, {10, 5, 5}), {200.0f, 100.0f, 5.0f});
    // Behind the camera the depth is negative.
    EXPECT_LT(CameraMath::WorldToViewport(v, {0, 0, -3}).z, 0.0f);
}

struct RoundTripCase {
    const char* name;
    bool ortho;
    Rect pixelRect;
};

class CameraRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(CameraRoundTrip, WorldScreenWorldAtDepth) {
    const RoundTripCase& c = GetParam();
    // The aspect comes from the pixel rectangle, so the letter box and the band each get a
    // projection of their own shape.
    float aspect = c.pixelRect.width / c.pixelRect.height;
    CameraView v{{1.0f, 2.0f, -10.0f}, Quaternion::Euler(10.0f, 20.0f, 5.0f),
                 CameraMath::DefaultProjection(c.ortho, 40.0f, 6.0f, aspect, 0.3f, 500.0f),
                 c.pixelRect};
    // The camera stands at z = -10 and looks roughly along +z, so these points are all in front of
    // it, as the ray check below needs.
    const Vector3 points[] = {{1, 2, 0}, {-3, 4, 5}, {6, -1, 20}, {2.5f, 3.5f, 100}};
    const CameraProjector projector(v);
    for (Vector3 p : points) {
        Vector3 s = CameraMath::WorldToScreen(v, p);
        // The projector's matrices worked out once give the very same bits.
        EXPECT_EQ(projector.WorldToScreen(p), s);
        EXPECT_EQ(projector.WorldToViewport(p), CameraMath::WorldToViewport(v, p));
        ExpectNear(CameraMath::ScreenToWorld(v, s), p, 2e-3f);
        Vector3 vp = CameraMath::WorldToViewport(v, p);
        ExpectNear(CameraMath::ViewportToWorld(v, vp), p, 2e-3f);
        ExpectNear(CameraMath::ScreenToViewport(v, s), vp, 1e-4f);
        // The ray through the screen point passes through the world point.
        Ray r = CameraMath::ScreenPointToRay(v, {s.x, s.y});
        // The direction has unit length, so scaling it by the distance to the point must give the
        // offset itself. The tolerance grows with that distance because an error in direction does
        // too.
        Vector3 toP = p - r.origin;
        ExpectNear(r.direction * toP.magnitude(), toP, 2e-3f * toP.magnitude());
    }
}

// Two of the rectangles start away from the screen's origin, so a conversion that dropped the
// offset would fail here.
INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraRoundTrip,
    ::testing::Values(RoundTripCase{"PerspectiveFull", false, {0, 0, 1920, 1080}},
                      RoundTripCase{"PerspectiveLetterBox", false, {0, 135, 1920, 810}},
                      RoundTripCase{"OrthoFull", true, {0, 0, 1334, 750}},
                      RoundTripCase{"OrthoBand", true, {100, 0, 800, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraMath, RayFromScreenCentreStartsOnNearPlane) {
    CameraView v{{0, 0, -5}, Quaternion::identity(),
                 CameraMath::DefaultProjection(false, 60.0f, 5.0f, 16.0f / 9.0f, 0.5f, 100.0f),
                 {0, 0, 1600, 900}};
    Ray r = CameraMath::ScreenPointToRay(v, {800, 450});
    // The near plane is 0.5 ahead of z = -5, hence -4.5.
    ExpectNear(r.origin, {0, 0, -4.5f}, 1e-4f);
    ExpectNear(r.direction, {0, 0, 1}, 1e-5f);

    CameraView o = v;
    o.projection = CameraMath::DefaultProjection(true, 60.0f, 5.0f, 16.0f / 9.0f, 0.5f, 100.0f);
    Ray ro = CameraMath::ScreenPointToRay(o, {1600, 900});
    ExpectNear(ro.direction, {0, 0, 1}, 1e-5f);  // orthographic rays are parallel
    // The top right pixel lies at the half height of 5 above the axis.
    EXPECT_NEAR(ro.origin.y, 5.0f, 1e-4f);
}

TEST(CameraMath, FrustumCorners) {
    Matrix4x4 p = CameraMath::DefaultProjection(false, 90.0f, 5.0f, 2.0f, 0.3f, 100.0f);
    auto full = CameraMath::FrustumCorners(p, {0, 0, 1, 1}, 2.0f);
    // At distance 2 the half height is 2 and the half width 2 * 2 = 4.
    ExpectNear(full[0], {-4, -2, 2});
    ExpectNear(full[1], {-4, 2, 2});
    ExpectNear(full[2], {4, 2, 2});
    ExpectNear(full[3], {4, -2, 2});
    // The upper half of the view.
    auto upper = CameraMath::FrustumCorners(p, {0, 0.5f, 1, 0.5f}, 2.0f);
    // The rectangle starts at viewport y 0.5, which is NDC 0 and so the camera's axis.
    ExpectNear(upper[0], {-4, 0, 2});
    ExpectNear(upper[2], {4, 2, 2});

    // Corners at the near plane rebuild the projection as a glFrustum.
    auto nearC = CameraMath::FrustumCorners(p, {0, 0, 1, 1}, 0.3f);
    // Corner 0 is bottom left and corner 2 top right, so these two supply left, right, bottom and
    // top.
    Matrix4x4 f = Matrix4x4::Frustum(nearC[0].x, nearC[2].x, nearC[0].y, nearC[2].y, 0.3f, 100.0f);
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col) EXPECT_NEAR(f(r, col), p(r, col), 1e-4f) << r << "," << col;

    // Orthographic: size s, aspect a -> x in -s*a..s*a, y in -s..s at any distance.
    Matrix4x4 o = CameraMath::DefaultProjection(true, 60.0f, 3.0f, 1.5f, 0.3f, 100.0f);
    auto oc = CameraMath::FrustumCorners(o, {0, 0, 1, 1}, 0.3f);
    ExpectNear(oc[0], {-4.5f, -3, 0.3f});
    ExpectNear(oc[2], {4.5f, 3, 0.3f});
}

}  // namespace
}  // namespace engine
