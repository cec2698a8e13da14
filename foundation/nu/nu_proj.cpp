/*
 * Converts points between world space and normalized clip space for a camera given by position and
 * rotation, and camera distance to clip depth. The overloads taking fov and planes build the
 * matrix and forward to the matrix versions. Both directions flip z between camera space, where
 * forward is positive, and the projection, which looks along negative z.
 */
#include "foundation/nu/nu_proj.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace Nu {

// Distance at which the sphere just touches the view cone: radius 1 at 60 degrees gives 1 /
// sin(30) = 2. The angle must be above 0.
float Proj::CalcCamDistanceTakeSphere(float radius, float fovDeg) {
    return radius / std::sin(fovDeg * engine::Mathf::Deg2Rad * 0.5f);
}

Proj::Vector3 Proj::WorldToClip(const Vector3& worldPos, const Vector3& worldCamPos,
                                const Quaternion& camRot, const Matrix4x4& perspective) {
    Matrix4x4 cam = Matrix4x4::TRS(worldCamPos, camRot, Vector3::one());
    Vector3 p = cam.inverse().MultiplyPoint3x4(worldPos);
    return perspective.MultiplyPoint({p.x, p.y, -p.z});
}

Proj::Vector3 Proj::WorldToClip(const Vector3& worldPos, const Vector3& worldCamPos,
                                const Quaternion& camRot, float fov, float aspect, float zNear,
                                float zFar) {
    return WorldToClip(worldPos, worldCamPos, camRot,
                       Matrix4x4::Perspective(fov, aspect, zNear, zFar));
}

Proj::Vector3 Proj::ClipToWorld(const Vector3& clipingPos, const Vector3& worldCamPos,
                                const Quaternion& camRot, const Matrix4x4& perspective) {
    // Undoes WorldToClip in reverse order: projection first, then the z flip, then the camera
    // transform.
    Vector3 q = perspective.inverse().MultiplyPoint(clipingPos);
    Matrix4x4 cam = Matrix4x4::TRS(worldCamPos, camRot, Vector3::one());
    return cam.MultiplyPoint3x4({q.x, q.y, -q.z});
}

Proj::Vector3 Proj::ClipToWorld(const Vector3& clipingPos, const Vector3& worldCamPos,
                                const Quaternion& camRot, float fov, float aspect, float zNear,
                                float zFar) {
    return ClipToWorld(clipingPos, worldCamPos, camRot,
                       Matrix4x4::Perspective(fov, aspect, zNear, zFar));
}

// Field of view and aspect scale only x and y, so depth ignores them. With planes 1 and 3,
// distance 1 gives -1, 1.5 gives 0 and 3 gives 1. camDist must not be 0.
float Proj::CamDistToClipingZ(float camDist, float /*fov*/, float /*aspect*/, float zNear,
                              float zFar) {
    return (-2.0f * zFar * zNear / (zFar - zNear) + (zNear + zFar) / (zFar - zNear) * camDist) /
           camDist;
}

float Proj::CamDistToClipingZ(float camDist, float perspective22, float perspective23) {
    return (perspective23 - camDist * perspective22) / camDist;
}

float Proj::CamDistToClipingZ(float camDist, const Matrix4x4& perspective) {
    return CamDistToClipingZ(camDist, perspective.m22, perspective.m23);
}

}  // namespace Nu
