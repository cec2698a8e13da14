// The extents of a camera's view volume on its near plane, and the projection
// built from them (the glFrustum / glOrtho forms the engine's cameras use).
#pragma once

#include <memory>

#include "engine/camera/camera.h"
#include "engine/math/matrix4x4.h"

class FrustumParam {
public:
    FrustumParam() = default;
    // The camera's current view volume: for a perspective camera the part given
    // by its own normalised viewport rectangle.
    explicit FrustumParam(const engine::Camera& camera);

    engine::Matrix4x4 CalcMatrix() const;
    std::unique_ptr<FrustumParam> Clone() const { return std::make_unique<FrustumParam>(*this); }

    float l = 0.0f;
    float r = 0.0f;
    float t = 0.0f;
    float b = 0.0f;
    float n = 0.0f;
    float f = 0.0f;
    bool isOrtho = false;
};
