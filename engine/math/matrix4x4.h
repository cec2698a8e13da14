// 4x4 float matrix, column-vector convention: a point p is transformed as M * p,
// and M * N applies N first. Element m(row, col) is also the field m<row><col>;
// storage is column-major.
//
// Camera conventions: a camera object looks along its local +z in the
// left-handed world (y up). View (eye) space follows the OpenGL convention and
// looks along -z, so WorldToCamera flips z after undoing the camera's pose.
// Perspective, Frustum and Ortho are the glFrustum / glOrtho forms mapping the
// view volume to clip coordinates with depth -1 (near) .. 1 (far).
#pragma once

#include "engine/math/vector.h"

namespace engine {

struct Matrix4x4 {
    // Column 0
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    // Column 1
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    // Column 2
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    // Column 3
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    constexpr Matrix4x4() = default;
    // From four columns.
    Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3);

    static Matrix4x4 zero() { return {}; }
    static Matrix4x4 identity();

    // Row and column 0..3; out-of-range indices read 0 / write nothing.
    float operator()(int row, int col) const;
    float& operator()(int row, int col);

    Vector4 GetColumn(int col) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int col, Vector4 v);
    void SetRow(int row, Vector4 v);
    // Translation part (column 3).
    Vector3 GetPosition() const { return {m03, m13, m23}; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    bool operator==(const Matrix4x4&) const = default;

    // Projective transform: divides by the resulting w.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform: ignores the bottom row.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction: upper 3x3 only.
    Vector3 MultiplyVector(Vector3 v) const;

    float determinant() const;
    // Zero matrix when singular (see TryInverse).
    Matrix4x4 inverse() const { return Inverse(*this); }
    Matrix4x4 transpose() const { return Transpose(*this); }
    bool isIdentity() const { return *this == identity(); }

    // False (and result untouched) when the matrix is singular.
    bool TryInverse(Matrix4x4& result) const;
    static Matrix4x4 Inverse(const Matrix4x4& m);
    static Matrix4x4 Transpose(const Matrix4x4& m);

    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    // Translation * Rotation * Scale.
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);

    // Vertical field of view in degrees.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear,
                             float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);

    // World matrix of an object at `from` whose +z points at `to`.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::up());
    // World -> view space of a camera at camPos with rotation camRot (view looks along -z).
    static Matrix4x4 WorldToCamera(Vector3 camPos, Quaternion camRot);
    // View space -> world; the inverse of WorldToCamera.
    static Matrix4x4 CameraToWorld(Vector3 camPos, Quaternion camRot);
};

}  // namespace engine
