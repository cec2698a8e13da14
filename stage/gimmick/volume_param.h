// The camera's display frame: a rectangle in viewport units (0..1) and the
// world rectangle it covers at a distance in front of the camera.
#pragma once

#include "engine/math/matrix4x4.h"
#include "foundation/nu/nu_math.h"

class VolumeParam {
public:
    VolumeParam() = default;
    VolumeParam(engine::Vector2 min, engine::Vector2 max) : _defaultDispFrameMin(min), _defaultDispFrameMax(max) {}

    engine::Vector2 defaultDispFrameMin() const { return _defaultDispFrameMin; }
    engine::Vector2 defaultDispFrameMax() const { return _defaultDispFrameMax; }

    // The frame's corners taken to world space at camDist in front of a camera
    // with that pose and projection: (lower-left x, y, upper-right x, y).
    Nu::Math::AABB2D CalcFrameAreaInWorld(engine::Vector3 camPos, engine::Quaternion camRot,
                                          const engine::Matrix4x4& camProj, float camDist) const;

private:
    engine::Vector2 _defaultDispFrameMin{0.1f, 0.2f};
    engine::Vector2 _defaultDispFrameMax{0.9f, 0.8f};
};
