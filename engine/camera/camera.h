// A camera on a game object: its pose is the object's transform. It keeps the
// lens, the viewport rectangle and the render options as state for the renderer
// and answers the world/screen conversions of CameraMath for its current view.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/camera/camera_math.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace engine {

class Archive;
class World;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first active and enabled camera whose object is tagged "MainCamera"
    // (loaded-scene order, then creation order); null when there is none.
    static Camera* Main(const World& world);
    static Camera* main();  // of World::Current()

    // ---- lens ----
    float fieldOfView() const { return _fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float deg) { _fieldOfView = deg; }
    float nearClipPlane() const { return _near; }
    void SetNearClipPlane(float n) { _near = n; }
    float farClipPlane() const { return _far; }
    void SetFarClipPlane(float f) { _far = f; }
    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool o) { _orthographic = o; }
    float orthographicSize() const { return _orthographicSize; }  // half height
    void SetOrthographicSize(float s) { _orthographicSize = s; }
    // Pixel width / height of the viewport unless set explicitly.
    float aspect() const;
    void SetAspect(float a) { _aspectOverride = a; }
    void ResetAspect() { _aspectOverride.reset(); }

    // ---- viewport ----
    // Normalised rectangle on the screen; (0, 0, 1, 1) is the whole screen.
    Rect rect() const { return _rect; }
    void SetRect(Rect r) { _rect = r; }
    // The rectangle in pixels, clipped to the screen.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // ---- render state ----
    float depth() const { return _depth; }
    void SetDepth(float d) { _depth = d; }
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags f) { _clearFlags = f; }
    Color backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color c) { _backgroundColor = c; }
    std::uint32_t cullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && (_cullingMask & (1u << layer)) != 0;
    }
    bool hasTargetTexture() const { return _hasTargetTexture; }
    void SetHasTargetTexture(bool t) { _hasTargetTexture = t; }
    bool allowHDR() const { return _allowHDR; }
    void SetAllowHDR(bool on) { _allowHDR = on; }
    bool allowMSAA() const { return _allowMSAA; }
    void SetAllowMSAA(bool on) { _allowMSAA = on; }
    bool useOcclusionCulling() const { return _useOcclusionCulling; }
    void SetUseOcclusionCulling(bool on) { _useOcclusionCulling = on; }

    // ---- matrices ----
    // The projection set with SetProjectionMatrix, else the default one from the lens.
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m) { _customProjection = m; }
    void ResetProjectionMatrix() { _customProjection.reset(); }
    bool hasCustomProjection() const { return _customProjection.has_value(); }
    Matrix4x4 defaultProjectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    static Matrix4x4 GetGPUProjectionMatrix(const Matrix4x4& proj) {
        return CameraMath::GPUProjection(proj);
    }

    // ---- conversions ----
    CameraView view() const;
    Vector3 WorldToViewportPoint(Vector3 world) const { return CameraMath::WorldToViewport(view(), world); }
    Vector3 ViewportToWorldPoint(Vector3 vp) const { return CameraMath::ViewportToWorld(view(), vp); }
    Vector3 WorldToScreenPoint(Vector3 world) const { return CameraMath::WorldToScreen(view(), world); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return CameraMath::ScreenToWorld(view(), screen); }
    Vector3 ScreenToViewportPoint(Vector3 s) const { return CameraMath::ScreenToViewport(view(), s); }
    Vector3 ViewportToScreenPoint(Vector3 vp) const { return CameraMath::ViewportToScreen(view(), vp); }
    Ray ScreenPointToRay(Vector2 screen) const { return CameraMath::ScreenPointToRay(view(), screen); }
    Ray ViewportPointToRay(Vector2 vp) const { return CameraMath::ViewportPointToRay(view(), vp); }
    // Corners in the camera's local space at `distance` (see CameraMath::FrustumCorners).
    std::array<Vector3, 4> CalculateFrustumCorners(Rect viewportRect, float distance) const {
        return CameraMath::FrustumCorners(projectionMatrix(), viewportRect, distance);
    }

    // Lens, viewport and render options (camera_serialization.cpp).
    void Serialize(Archive& ar);

private:
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    std::optional<float> _aspectOverride;
    Rect _rect{0.0f, 0.0f, 1.0f, 1.0f};
    float _depth = 0.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    std::uint32_t _cullingMask = 0xFFFFFFFFu;
    bool _hasTargetTexture = false;
    bool _allowHDR = true;
    bool _allowMSAA = true;
    bool _useOcclusionCulling = true;
    std::optional<Matrix4x4> _customProjection;
};

}  // namespace engine
