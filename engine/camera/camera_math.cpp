/*
 * Converts points between world, view, NDC, viewport and screen space, with no state kept between
 * calls. Forward conversions run through the file-local ToViewport and ToScreen, which
 * CameraProjector shares, so its stored matrices give the same results as the CameraMath
 * functions. The inverse ones unproject through the inverse projection, fix the depth in
 * ViewPointAt and then apply the camera's pose. Screen variants add only the pixel rectangle,
 * before or after the viewport step.
 */
#include "engine/camera/camera_math.h"

#include <cmath>

namespace engine {

Matrix4x4 CameraMath::DefaultProjection(bool orthographic, float fovDeg, float orthoSize,
                                        float aspect, float zNear, float zFar) {
    if (orthographic) {
        // orthoSize is the half height, so size 5 with aspect 2 spans -10..10 across and -5..5 up.
        float halfW = orthoSize * aspect;
        return Matrix4x4::Ortho(-halfW, halfW, -orthoSize, orthoSize, zNear, zFar);
    }
    return Matrix4x4::Perspective(fovDeg, aspect, zNear, zFar);
}

namespace {

Vector3 ToViewport(const Matrix4x4& worldToCamera, const Matrix4x4& projection, Vector3 world) {
    Vector3 eye = worldToCamera.MultiplyPoint3x4(world);
    Vector4 clip = projection * Vector4{eye.x, eye.y, eye.z, 1.0f};
    // For a perspective view w is 0 for a point in the camera's own plane; dividing by 1 instead
    // keeps the result finite.
    float w = clip.w != 0.0f ? clip.w : 1.0f;
    // NDC -1..1 maps to 0..1, so 0.5 becomes 0.75. The z returned is the linear distance in front
    // of the camera, not the NDC depth, and ViewportToWorld depends on that.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -eye.z};
}

Vector3 ToScreen(const Rect& pixelRect, Vector3 viewport) {
    return {pixelRect.x + viewport.x * pixelRect.width, pixelRect.y + viewport.y * pixelRect.height, viewport.z};
}

}  // namespace

// The matrices are fixed here: a later change to the view needs a new projector.
CameraProjector::CameraProjector(const CameraView& v)
    : worldToCamera(CameraMath::WorldToCamera(v)), projection(v.projection), pixelRect(v.pixelRect) {}

Vector3 CameraProjector::WorldToViewport(Vector3 world) const { return ToViewport(worldToCamera, projection, world); }

Vector3 CameraProjector::WorldToScreen(Vector3 world) const { return ToScreen(pixelRect, WorldToViewport(world)); }

Vector3 CameraMath::WorldToViewport(const CameraView& v, Vector3 world) {
    return ToViewport(WorldToCamera(v), v.projection, world);
}

Vector3 CameraMath::ViewPointAt(const Matrix4x4& inverseProjection, float ndcX, float ndcY,
                                float distance) {
    Vector3 nearP = inverseProjection.MultiplyPoint({ndcX, ndcY, -1.0f});
    Vector3 farP = inverseProjection.MultiplyPoint({ndcX, ndcY, 1.0f});
    float dz = farP.z - nearP.z;
    // Without a depth difference between the two points there is no slope to divide by, so the
    // near point's x and y are kept.
    if (dz == 0.0f) return {nearP.x, nearP.y, -distance};
    // Solves for z = -distance: with near z -1, far z -3 and distance 2, t is (-2 + 1) / -2 = 0.5.
    // It is not clamped, so distances outside the near and far planes extrapolate along the same
    // line.
    float t = (-distance - nearP.z) / dz;
    return nearP + (farP - nearP) * t;
}

Vector3 CameraMath::ViewportToWorld(const CameraView& v, Vector3 viewport) {
    Vector3 eye = ViewPointAt(v.projection.inverse(), viewport.x * 2.0f - 1.0f,
                              viewport.y * 2.0f - 1.0f, viewport.z);
    return Matrix4x4::CameraToWorld(v.position, v.rotation).MultiplyPoint3x4(eye);
}

Vector3 CameraMath::ViewportToScreen(const CameraView& v, Vector3 viewport) { return ToScreen(v.pixelRect, viewport); }

Vector3 CameraMath::ScreenToViewport(const CameraView& v, Vector3 screen) {
    // An empty rectangle divides by 1 instead of 0.
    float w = v.pixelRect.width != 0.0f ? v.pixelRect.width : 1.0f;
    float h = v.pixelRect.height != 0.0f ? v.pixelRect.height : 1.0f;
    return {(screen.x - v.pixelRect.x) / w, (screen.y - v.pixelRect.y) / h, screen.z};
}

Vector3 CameraMath::WorldToScreen(const CameraView& v, Vector3 world) {
    return ViewportToScreen(v, WorldToViewport(v, world));
}

Vector3 CameraMath::ScreenToWorld(const CameraView& v, Vector3 screen) {
    return ViewportToWorld(v, ScreenToViewport(v, screen));
}

Ray CameraMath::ViewportPointToRay(const CameraView& v, Vector2 viewport) {
    Matrix4x4 inv = v.projection.inverse();
    float x = viewport.x * 2.0f - 1.0f;
    float y = viewport.y * 2.0f - 1.0f;
    Matrix4x4 toWorld = Matrix4x4::CameraToWorld(v.position, v.rotation);
    // Both ends are taken to world space before subtracting, which gives diverging rays in
    // perspective and parallel ones in orthographic.
    Vector3 nearW = toWorld.MultiplyPoint3x4(inv.MultiplyPoint({x, y, -1.0f}));
    Vector3 farW = toWorld.MultiplyPoint3x4(inv.MultiplyPoint({x, y, 1.0f}));
    Vector3 dir = (farW - nearW).normalized();
    return {nearW, dir};
}

Ray CameraMath::ScreenPointToRay(const CameraView& v, Vector2 screen) {
    Vector3 vp = ScreenToViewport(v, {screen.x, screen.y, 0.0f});
    return ViewportPointToRay(v, {vp.x, vp.y});
}

std::array<Vector3, 4> CameraMath::FrustumCorners(const Matrix4x4& projection, Rect viewportRect,
                                                  float distance) {
    Matrix4x4 inv = projection.inverse();
    const Vector2 corners[4] = {
        {viewportRect.xMin(), viewportRect.yMin()},
        {viewportRect.xMin(), viewportRect.yMax()},
        {viewportRect.xMax(), viewportRect.yMax()},
        {viewportRect.xMax(), viewportRect.yMin()},
    };
    std::array<Vector3, 4> out;
    for (int i = 0; i < 4; ++i) {
        Vector3 eye = ViewPointAt(inv, corners[i].x * 2.0f - 1.0f, corners[i].y * 2.0f - 1.0f,
                                  distance);
        // Flips view space, which looks along -z, to the camera's local space with +z forward.
        out[i] = {eye.x, eye.y, -eye.z};
    }
    return out;
}

}  // namespace engine
