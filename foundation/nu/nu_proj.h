// Conversions between world space and the normalised clip space of a
// perspective camera that looks along its local +z (view space looks along -z).
#pragma once

#include "engine/math/matrix4x4.h"
#include "engine/math/vector.h"

namespace Nu {

struct Proj {
    using Matrix4x4 = engine::Matrix4x4;
    using Quaternion = engine::Quaternion;
    using Vector3 = engine::Vector3;

    // Camera distance at which a sphere of that radius just fills the vertical field of view.
    static float CalcCamDistanceTakeSphere(float radius, float fovDeg);

    // World point -> normalised clip coordinates (each in [-1, 1] inside the view).
    static Vector3 WorldToClip(const Vector3& worldPos, const Vector3& worldCamPos,
                               const Quaternion& camRot, const Matrix4x4& perspective);
    static Vector3 WorldToClip(const Vector3& worldPos, const Vector3& worldCamPos,
                               const Quaternion& camRot, float fov, float aspect, float zNear,
                               float zFar);
    // Inverse of WorldToClip.
    static Vector3 ClipToWorld(const Vector3& clipingPos, const Vector3& worldCamPos,
                               const Quaternion& camRot, const Matrix4x4& perspective);
    static Vector3 ClipToWorld(const Vector3& clipingPos, const Vector3& worldCamPos,
                               const Quaternion& camRot, float fov, float aspect, float zNear,
                               float zFar);

    // Clip-space z of a point camDist in front of the camera (fov and aspect unused).
    static float CamDistToClipingZ(float camDist, float fov, float aspect, float zNear,
                                   float zFar);
    static float CamDistToClipingZ(float camDist, float perspective22, float perspective23);
    static float CamDistToClipingZ(float camDist, const Matrix4x4& perspective);
};

}  // namespace Nu
