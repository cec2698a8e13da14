/*
 * Finds the main camera and derives the viewport, projection and view data from the stored lens
 * and the object's transform. Nothing is cached: each call computes from the current state, so a
 * changed screen size or pose shows at once. An explicit aspect or projection takes precedence
 * over the derived one.
 */
#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/screen_size.h"
#include "engine/core/world.h"

namespace engine {

Camera* Camera::Main(const World& world) {
    Camera* found = nullptr;
    // The visit goes on after a match, so the null test is what keeps the first one.
    world.ForEachObjectOfType<Camera>([&found](Camera& c) {
        if (found == nullptr && c.enabled() && c.gameObject().CompareTag(kMainCameraTag)) found = &c;
    });
    return found;
}

Camera* Camera::main() {
    World* w = World::Current();
    return w != nullptr ? Main(*w) : nullptr;
}

Rect Camera::pixelRect() const {
    float sw = static_cast<float>(ScreenSize::width());
    float sh = static_cast<float>(ScreenSize::height());
    // Clamps the edges rather than the size: x edges of -0.5 and 0.5 on an 800 pixel wide screen
    // give x 0 and width 400.
    float x0 = std::clamp(_rect.xMin(), 0.0f, 1.0f);
    float x1 = std::clamp(_rect.xMax(), 0.0f, 1.0f);
    float y0 = std::clamp(_rect.yMin(), 0.0f, 1.0f);
    float y1 = std::clamp(_rect.yMax(), 0.0f, 1.0f);
    return {x0 * sw, y0 * sh, (x1 - x0) * sw, (y1 - y0) * sh};
}

// Rounds to the nearest pixel, as a plain cast would turn 399.9 into 399.
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    if (_aspectOverride) return *_aspectOverride;
    Rect p = pixelRect();
    // An empty viewport keeps a usable aspect rather than dividing by zero.
    if (p.height <= 0.0f || p.width <= 0.0f) return 1.0f;
    return p.width / p.height;
}

Matrix4x4 Camera::defaultProjectionMatrix() const {
    return CameraMath::DefaultProjection(_orthographic, _fieldOfView, _orthographicSize, aspect(),
                                         _near, _far);
}

Matrix4x4 Camera::projectionMatrix() const {
    return _customProjection ? *_customProjection : defaultProjectionMatrix();
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::WorldToCamera(transform().position(), transform().rotation());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return Matrix4x4::CameraToWorld(transform().position(), transform().rotation());
}

CameraView Camera::view() const {
    return {transform().position(), transform().rotation(), projectionMatrix(), pixelRect()};
}

}  // namespace engine
