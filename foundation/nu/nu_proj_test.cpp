/*
 * Checks the projection helpers against values worked out by hand, then against each other. The
 * hand cases use fov 90, aspect 1, near 1 and far 3, where the view's half height equals the
 * distance and clip z at distance d is 2 - 3/d: -1 at 1, 0.5 at 2 and 1 at 3. A round trip through
 * a tilted camera then ties ClipToWorld to WorldToClip.
 */
#include "foundation/nu/nu_proj.h"

#include <gtest/gtest.h>

namespace Nu {
namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(NuProjTest, WorldToClipHandValues) {
    // fov 90, aspect 1, near 1, far 3; camera looks along +z.
    const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 1.0f, 1.0f, 3.0f);
    const Quaternion id;
    ExpectNear(Proj::WorldToClip({0, 0, 1}, {0, 0, 0}, id, p), {0, 0, -1});
    ExpectNear(Proj::WorldToClip({0, 0, 3}, {0, 0, 0}, id, p), {0, 0, 1});
    // At distance 2 the half width and half height are both 2, so (2, 2) lands on the clip corner
    // (1, 1).
    ExpectNear(Proj::WorldToClip({2, 2, 2}, {0, 0, 0}, id, p), {1, 1, 0.5f});
    ExpectNear(Proj::WorldToClip({2, 2, 2}, {0, 0, 0}, id, 90.0f, 1.0f, 1.0f, 3.0f), {1, 1, 0.5f});

    // Camera at (10,0,0) yawed 90: looks along +x, its right is world -z.
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    ExpectNear(Proj::WorldToClip({12, 0, 0}, {10, 0, 0}, yaw, p), {0, 0, 0.5f});
    // The offset from the camera is (2, 0, -2): 2 forward and 2 to the right, hence clip x 1.
    ExpectNear(Proj::WorldToClip({12, 0, -2}, {10, 0, 0}, yaw, p), {1, 0, 0.5f});
    ExpectNear(Proj::WorldToClip({12, 2, 0}, {10, 0, 0}, yaw, p), {0, 1, 0.5f});
}

TEST(NuProjTest, WorldClipRoundTrip) {
    const Matrix4x4 p = Matrix4x4::Perspective(40.0f, 16.0f / 9.0f, 0.3f, 1000.0f);
    const Vector3 camPos{3, 4, -20};
    const Quaternion camRot = Quaternion::Euler(10, -15, 5);
    const Vector3 points[] = {{0, 0, 0}, {5, -2, 10}, {-30, 8, 60}, {3.5f, 4.2f, -18}};
    for (Vector3 w : points) {
        Vector3 clip = Proj::WorldToClip(w, camPos, camRot, p);
        // The tolerance is wider because depth is squeezed towards 1: for the point more than 80
        // units ahead, one float step in clip z already shifts the distance by nearly 0.001.
        ExpectNear(Proj::ClipToWorld(clip, camPos, camRot, p), w, 2e-3f);
        ExpectNear(Proj::ClipToWorld(clip, camPos, camRot, 40.0f, 16.0f / 9.0f, 0.3f, 1000.0f), w,
                   2e-3f);
    }
}

TEST(NuProjTest, ClipDepthOfCameraDistanceAndFrameCorners) {
    const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 1.0f, 1.0f, 3.0f);
    EXPECT_FLOAT_EQ(Proj::CamDistToClipingZ(2.0f, p), 0.5f);
    EXPECT_FLOAT_EQ(Proj::CamDistToClipingZ(2.0f, p.m22, p.m23), 0.5f);
    // The odd fov and aspect must not change the result, since only near and far shape clip z.
    EXPECT_FLOAT_EQ(Proj::CamDistToClipingZ(2.0f, 123.0f, 0.1f, 1.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Proj::CamDistToClipingZ(1.0f, p), -1.0f);

    // Viewport corners (ratio 0 and 1 -> clip -1 and 1) at distance 2.
    float z = Proj::CamDistToClipingZ(2.0f, p);
    ExpectNear(Proj::ClipToWorld({1, 1, z}, {0, 0, 0}, Quaternion(), p), {2, 2, 2});
    // The corner lies 2 left of and 2 below the view axis, and the camera's x of 1 is added: 1 - 2
    // = -1.
    ExpectNear(Proj::ClipToWorld({-1, -1, z}, {1, 0, 0}, Quaternion(), p), {-1, -2, 2});

    // The view edge touches the sphere as a tangent, so the distance is radius / sin(fov / 2) = 1
    // / sin 30° = 2.
    EXPECT_NEAR(Proj::CalcCamDistanceTakeSphere(1.0f, 60.0f), 2.0f, 1e-5f);
}

}  // namespace
}  // namespace Nu
