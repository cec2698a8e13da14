/*
 * Implements the matrix algebra, the transform builders and the projection and camera matrices on
 * sixteen named float fields. kElements maps a column-major index to a field, and indexed access,
 * products, transposition and inversion go through it, while the builders write fields directly.
 * The builders lean on the default constructor zeroing every field and set just the elements that
 * differ. Determinant and inverse share one adjugate computation, and the camera functions are
 * composed from TRS, Rotate, Translate and Scale.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

namespace {

using Member = float Matrix4x4::*;
// Column-major: index = col * 4 + row.
constexpr Member kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

bool InRange(int i) { return i >= 0 && i < 4; }

// Target for the mutable operator() when an index is out of range: it has to return a reference to
// something, and this keeps the write away from the matrix fields.
float g_sink = 0.0f;

}  // namespace

// Each vector fills one column, so the initialisers run down the columns in the order in which the
// fields are declared.
Matrix4x4::Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
    : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w),
      m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
      m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w),
      m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
}

float Matrix4x4::operator()(int row, int col) const {
    if (!InRange(row) || !InRange(col)) return 0.0f;
    // Row 2, column 3 gives 3 * 4 + 2 = 14, which is &Matrix4x4::m23. Reordering kElements would
    // silently change every indexed access.
    return this->*kElements[col * 4 + row];
}

float& Matrix4x4::operator()(int row, int col) {
    if (!InRange(row) || !InRange(col)) {
        // Clears whatever an earlier out-of-range write left behind, so that reading through this
        // overload also yields 0.
        g_sink = 0.0f;
        return g_sink;
    }
    return this->*kElements[col * 4 + row];
}

// Needs no range check of its own: a bad column makes all four reads return 0.
Vector4 Matrix4x4::GetColumn(int col) const {
    return {(*this)(0, col), (*this)(1, col), (*this)(2, col), (*this)(3, col)};
}

Vector4 Matrix4x4::GetRow(int row) const {
    return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
}

void Matrix4x4::SetColumn(int col, Vector4 v) {
    // Without this test the four writes would all end up in g_sink; the matrix is unchanged either
    // way.
    if (!InRange(col)) return;
    (*this)(0, col) = v.x;
    (*this)(1, col) = v.y;
    (*this)(2, col) = v.z;
    (*this)(3, col) = v.w;
}

void Matrix4x4::SetRow(int row, Vector4 v) {
    if (!InRange(row)) return;
    (*this)(row, 0) = v.x;
    (*this)(row, 1) = v.y;
    (*this)(row, 2) = v.z;
    (*this)(row, 3) = v.w;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    // The product is built in a separate matrix because each operand element is read four times,
    // so m = m * m works.
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, col);
            r(row, col) = s;
        }
    }
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z + m03 * v.w,
            m10 * v.x + m11 * v.y + m12 * v.z + m13 * v.w,
            m20 * v.x + m21 * v.y + m22 * v.z + m23 * v.w,
            m30 * v.x + m31 * v.y + m32 * v.z + m33 * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    // w = 1 lets column 3 contribute the translation. With an affine matrix r.w stays 1 and the
    // divide changes nothing. With Perspective(90, 2, 1, 3), the point (0, 0, -3) gives z = 3 and
    // w = 3, hence depth 1.
    Vector4 r = (*this) * Vector4(p, 1.0f);
    float invW = 1.0f / r.w;
    return {r.x * invW, r.y * invW, r.z * invW};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03,
            m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // Equivalent to w = 0: column 3 drops out, so directions are rotated and scaled but not moved.
    // The result is not renormalised.
    return {m00 * v.x + m01 * v.y + m02 * v.z,
            m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

namespace {

// Cofactor expansion in double; returns the adjugate and determinant.
struct Adjugate {
    // Already transposed, so dividing by det gives the inverse at the same index.
    double a[16];  // column-major, like the matrix
    double det;
};

Adjugate ComputeAdjugate(const Matrix4x4& mat) {
    // Each cofactor sums six triple products that may nearly cancel, so the elements are widened
    // to double before any multiplication.
    double m[16];
    for (int i = 0; i < 16; ++i) m[i] = mat.*kElements[i];
    Adjugate r{};
    double* inv = r.a;
    // Each inv entry is the signed 3x3 minor left after removing one row and one column. Because
    // the adjugate is the transposed cofactor matrix, inv[4] (row 0, column 1) omits row 1 and
    // column 0 of the source.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
             m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
             m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
             m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
              m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
             m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
             m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
             m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
              m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] +
             m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
             m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
              m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
              m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
             m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] +
             m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] -
              m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] +
              m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // Row 0 of the adjugate times column 0 of the matrix. The indices step by 4 in inv and by 1 in
    // m because both arrays are column-major.
    r.det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    return r;
}

}  // namespace

float Matrix4x4::determinant() const { return static_cast<float>(ComputeAdjugate(*this).det); }

bool Matrix4x4::TryInverse(Matrix4x4& result) const {
    // The adjugate is a complete local copy, so result may be the same object as *this.
    Adjugate adj = ComputeAdjugate(*this);
    // Only a determinant of exactly 0 counts as singular; a tiny non-zero one is accepted and
    // gives large elements. The isfinite test rejects NaN and infinity coming from the elements.
    // Returning before the loop is what leaves result untouched.
    if (adj.det == 0.0 || !std::isfinite(adj.det)) return false;
    double invDet = 1.0 / adj.det;
    for (int i = 0; i < 16; ++i) result.*kElements[i] = static_cast<float>(adj.a[i] * invDet);
    return true;
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& m) {
    Matrix4x4 r;
    // Callers that must tell failure from a real result should use TryInverse, since this path
    // reports it just by the zero matrix.
    if (!m.TryInverse(r)) return zero();
    return r;
}

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& m) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = m(col, row);
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 m = identity();
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // Expects a unit quaternion; nothing here normalises it. For 90 degrees about y, y = w =
    // 0.7071, so yy and wy are both 1, giving m00 = m22 = 0, m02 = 1 and m20 = -1: local +z maps
    // to +x.
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m10 = xy + wz;
    m.m20 = xz - wy;
    m.m01 = xy - wz;
    m.m11 = 1.0f - (xx + zz);
    m.m21 = yz + wx;
    m.m02 = xz + wy;
    m.m12 = yz - wx;
    m.m22 = 1.0f - (xx + yy);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
    Matrix4x4 m = Rotate(rot);
    // Multiplying on the right by a scale matrix just scales the columns, so this equals Translate
    // * Rotate * Scale without two full products. The bottom row from Rotate is already 0, 0, 0,
    // 1.
    m.m00 *= scale.x; m.m10 *= scale.x; m.m20 *= scale.x;
    m.m01 *= scale.y; m.m11 *= scale.y; m.m21 *= scale.y;
    m.m02 *= scale.z; m.m12 *= scale.z; m.m22 *= scale.z;
    m.m03 = pos.x;
    m.m13 = pos.y;
    m.m23 = pos.z;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // Cotangent of half the vertical angle: 90 degrees gives 1, and smaller angles give a larger
    // factor, which magnifies. aspect is width over height, so it divides x alone.
    float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    // Negative when zFar is greater than zNear, which supplies the minus signs that Frustum writes
    // out. The two planes must differ.
    float depth = zNear - zFar;
    Matrix4x4 m;
    m.m00 = f / aspect;
    m.m11 = f;
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2.0f * zFar * zNear / depth;
    // Makes clip w equal to -z, the distance in front of the viewer, so the later divide by w
    // shrinks far objects.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear,
                             float zFar) {
    Matrix4x4 m;
    m.m00 = 2.0f * zNear / (right - left);
    // The four side values are measured on the near plane. This off-centre term is 0 when left =
    // -right, which reduces the matrix to the form Perspective builds. Opposite sides must differ,
    // or the divisions have a zero denominator.
    m.m02 = (right + left) / (right - left);
    m.m11 = 2.0f * zNear / (top - bottom);
    m.m12 = (top + bottom) / (top - bottom);
    m.m22 = -(zFar + zNear) / (zFar - zNear);
    m.m23 = -2.0f * zFar * zNear / (zFar - zNear);
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    Matrix4x4 m;
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    // Depth is linear because w stays 1. With near 1 and far 3, m22 = -1 and m23 = -2, so z = -1
    // maps to -1 and z = -3 maps to 1.
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    // If from equals to, the direction is zero and LookRotation falls back to a
    // default-constructed quaternion.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::WorldToCamera(Vector3 camPos, Quaternion camRot) {
    // Inverse of the rigid pose: R^T * T(-p), then flip z into the -z view direction.
    Matrix4x4 inv = Rotate(camRot.Inverse()) * Translate(-camPos);
    // The flip stands on the left so that it acts last, on coordinates already relative to the
    // camera.
    return Scale({1.0f, 1.0f, -1.0f}) * inv;
}

Matrix4x4 Matrix4x4::CameraToWorld(Vector3 camPos, Quaternion camRot) {
    // A z flip is its own inverse, so undoing WorldToCamera means flipping first and then applying
    // the camera's pose.
    return TRS(camPos, camRot, Vector3::one()) * Scale({1.0f, 1.0f, -1.0f});
}

}  // namespace engine
