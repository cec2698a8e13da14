/*
 * Compares matrix operations with results worked out by hand, and cross-checks related builders
 * against each other, such as TRS with its three factors and Perspective with Frustum. The two
 * ExpectNear helpers absorb rounding from trigonometry and division. Exact comparison is kept for
 * element access, the failed inverse, transposition and one identity LookAt.
 */
#include "engine/math/matrix4x4.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Streams the row and column into the message, so a failure names the field, for example m23.
void ExpectNear(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-5f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(a(r, c), b(r, c), tol) << "m" << r << c;
}

TEST(Matrix4x4Test, ElementAccessMatchesNamedFields) {
    Matrix4x4 m;
    // Writing by index and reading by field name catches a swapped row and column, which would
    // touch m32 instead.
    m(2, 3) = 7.0f;
    m(1, 0) = 5.0f;
    EXPECT_EQ(m.m23, 7.0f);
    EXPECT_EQ(m.m10, 5.0f);
    EXPECT_EQ(m.GetColumn(3), (Vector4{0, 0, 7, 0}));
    EXPECT_EQ(m.GetRow(1), (Vector4{5, 0, 0, 0}));
    EXPECT_EQ(m(4, 0), 0.0f);  // out of range reads zero
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
}

TEST(Matrix4x4Test, TrsAgainstHandValues) {
    // Translate (1,2,3), yaw 90 (+z -> +x), scale (2,3,4).
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 3, 4});
    Matrix4x4 expected;
    // Each column is a rotated axis times its scale: x turns to -z and is doubled, z turns to +x
    // and is multiplied by 4. The last column is the position.
    expected.SetRow(0, {0, 0, 4, 1});
    expected.SetRow(1, {0, 3, 0, 2});
    expected.SetRow(2, {-2, 0, 0, 3});
    expected.SetRow(3, {0, 0, 0, 1});
    ExpectNear(m, expected);
    // Row 0 gives 4 + 1, row 1 gives 3 + 2 and row 2 gives -2 + 3. The vector version below leaves
    // the translation out.
    ExpectNear(m.MultiplyPoint3x4({1, 1, 1}), {5, 5, 1});
    ExpectNear(m.MultiplyVector({1, 1, 1}), {4, 3, -2});
    ExpectNear(m, Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) *
                      Matrix4x4::Scale({2, 3, 4}));
}

TEST(Matrix4x4Test, InverseAgainstHandValuesAndSingular) {
    Matrix4x4 m;
    m.SetRow(0, {2, 0, 0, 4});
    m.SetRow(1, {0, 4, 0, -8});
    m.SetRow(2, {0, 0, 0.5f, 1});
    m.SetRow(3, {0, 0, 0, 1});
    Matrix4x4 expected;
    // Undoes x' = 2x + 4 as x = 0.5x' - 2, and the other axes likewise. The determinant is 2 * 4 *
    // 0.5 = 4.
    expected.SetRow(0, {0.5f, 0, 0, -2});
    expected.SetRow(1, {0, 0.25f, 0, 2});
    expected.SetRow(2, {0, 0, 2, -2});
    expected.SetRow(3, {0, 0, 0, 1});
    ExpectNear(m.inverse(), expected);
    EXPECT_FLOAT_EQ(m.determinant(), 4.0f);

    Matrix4x4 trs = Matrix4x4::TRS({3, -1, 2}, Quaternion::Euler(20, 40, 60), {1, 2, 0.5f});
    ExpectNear(trs * trs.inverse(), Matrix4x4::identity());

    Matrix4x4 singular = Matrix4x4::Scale({1, 0, 1});
    // Starts as identity so the check after the failed call can show that nothing was written to
    // it.
    Matrix4x4 out = Matrix4x4::identity();
    EXPECT_FALSE(singular.TryInverse(out));
    EXPECT_TRUE(out.isIdentity());
    EXPECT_EQ(singular.inverse(), Matrix4x4::zero());

    Matrix4x4 t = m.transpose();
    EXPECT_EQ(t.m30, 4.0f);
    EXPECT_EQ(t.m03, 0.0f);
}

TEST(Matrix4x4Test, ProjectionsAgainstHandValues) {
    // fov 90, aspect 2, near 1, far 3: cot(45) = 1.
    Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 3.0f);
    Matrix4x4 expected;
    expected.SetRow(0, {0.5f, 0, 0, 0});
    expected.SetRow(1, {0, 1, 0, 0});
    expected.SetRow(2, {0, 0, -2, -3});
    expected.SetRow(3, {0, 0, -1, 0});
    ExpectNear(p, expected);
    ExpectNear(p.MultiplyPoint({0, 0, -1}), {0, 0, -1});  // near plane -> -1
    ExpectNear(p.MultiplyPoint({0, 0, -3}), {0, 0, 1});   // far plane -> +1
    // x = 0.5 * 2 = 1 and y = 1, with w = -z = 1. At that near distance the half height is tan(45)
    // = 1 and the half width 2, the extents passed to Frustum below.
    ExpectNear(p.MultiplyPoint({2, 1, -1}), {1, 1, -1});  // top-right corner of the near plane
    ExpectNear(p, Matrix4x4::Frustum(-2, 2, -1, 1, 1, 3));

    Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 1, 3);
    ExpectNear(o.MultiplyPoint({2, 1, -1}), {1, 1, -1});
    ExpectNear(o.MultiplyPoint({-2, -1, -3}), {-1, -1, 1});
    // An off-centre volume: m02 and m12 are both 1, so at z = -1 the corner (0, 0) moves to (-1,
    // -1).
    Matrix4x4 off = Matrix4x4::Frustum(0, 2, 0, 1, 1, 3);
    ExpectNear(off.MultiplyPoint({0, 0, -1}), {-1, -1, -1});
}

TEST(Matrix4x4Test, CameraLooksAlongPlusZInWorldAndMinusZInView) {
    Vector3 camPos{1, 2, -5};
    Quaternion camRot = Quaternion::Euler(0, 90, 0);  // looking along world +x
    Matrix4x4 view = Matrix4x4::WorldToCamera(camPos, camRot);
    // Four units along the camera's facing direction, which must come out on the negative z axis
    // in view space.
    ExpectNear(view.MultiplyPoint3x4(camPos + Vector3{4, 0, 0}), {0, 0, -4});
    ExpectNear(view * Matrix4x4::CameraToWorld(camPos, camRot), Matrix4x4::identity());

    Matrix4x4 look = Matrix4x4::LookAt({0, 0, 0}, {0, 0, 5});
    EXPECT_TRUE(look.isIdentity());
    // Facing -z makes the trace of the rotation matrix negative (-1 + 1 - 1), so this takes a
    // branch of the matrix-to-quaternion conversion other than the usual positive-trace one.
    Matrix4x4 look2 = Matrix4x4::LookAt({1, 0, 0}, {1, 0, -5});
    ExpectNear(look2.MultiplyVector(Vector3::forward()), {0, 0, -1});
    ExpectNear(look2.GetPosition(), {1, 0, 0});
}

}  // namespace
}  // namespace engine
