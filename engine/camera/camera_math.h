// Camera conversions as pure functions over a camera's view: its world pose,
// its projection matrix and the pixel rectangle it covers on the screen.
//
// Spaces: world (left-handed, y up; the camera looks along its local +z);
// view (OpenGL eye space, looking along -z); clip / NDC (depth -1 near .. 1 far);
// viewport (x, y in 0..1 across the camera's own rectangle, z = distance in
// front of the camera along its forward axis); screen (pixels from the bottom
// left of the screen, z as in viewport).
#pragma once

#include <array>

#include "engine/math/matrix4x4.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct CameraView {
    Vector3 position;
    Quaternion rotation;
    Matrix4x4 projection = Matrix4x4::identity();
    Rect pixelRect{0.0f, 0.0f, 1.0f, 1.0f};
};

// A view's world-to-screen conversion with its matrices worked out once, for
// converting many points; the results are those of CameraMath's.
struct CameraProjector {
    explicit CameraProjector(const CameraView& v);
    Vector3 WorldToViewport(Vector3 world) const;
    Vector3 WorldToScreen(Vector3 world) const;

    Matrix4x4 worldToCamera;
    Matrix4x4 projection;
    Rect pixelRect;
};

struct CameraMath {
    // Perspective (vertical fov in degrees) or orthographic (half height `size`)
    // projection of a camera with the given aspect.
    static Matrix4x4 DefaultProjection(bool orthographic, float fovDeg, float orthoSize,
                                       float aspect, float zNear, float zFar);
    // The renderer is GL-style: the GPU form of a projection is the projection itself.
    static Matrix4x4 GPUProjection(const Matrix4x4& projection) { return projection; }

    static Matrix4x4 WorldToCamera(const CameraView& v) {
        return Matrix4x4::WorldToCamera(v.position, v.rotation);
    }

    static Vector3 WorldToViewport(const CameraView& v, Vector3 world);
    static Vector3 ViewportToWorld(const CameraView& v, Vector3 viewport);
    static Vector3 WorldToScreen(const CameraView& v, Vector3 world);
    static Vector3 ScreenToWorld(const CameraView& v, Vector3 screen);
    static Vector3 ScreenToViewport(const CameraView& v, Vector3 screen);
    static Vector3 ViewportToScreen(const CameraView& v, Vector3 viewport);
    // From the point on the near plane through the screen point, away from the camera.
    static Ray ScreenPointToRay(const CameraView& v, Vector2 screen);
    static Ray ViewportPointToRay(const CameraView& v, Vector2 viewport);

    // The four corners, in the camera's local space (+z forward, z = distance),
    // of the part `viewportRect` of the view at `distance`: bottom left, top left,
    // top right, bottom right.
    static std::array<Vector3, 4> FrustumCorners(const Matrix4x4& projection, Rect viewportRect,
                                                 float distance);

private:
    // View-space point (looking along -z) at `distance` on the line through the NDC
    // point (x, y) from the near to the far plane.
    static Vector3 ViewPointAt(const Matrix4x4& inverseProjection, float ndcX, float ndcY,
                               float distance);
};

}  // namespace engine
