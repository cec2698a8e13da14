// The camera a canvas renders through, as the UI needs it: screen <-> world
// mappings only. Screen points are pixels with the origin at the bottom left.
#pragma once

#include "engine/math/vector.h"

namespace engine::ui {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class ICamera {
public:
    virtual ~ICamera() = default;
    virtual Ray ScreenPointToRay(Vector2 screen) const = 0;
    // z of the result is the distance in front of the camera.
    virtual Vector3 WorldToScreenPoint(Vector3 world) const = 0;
    // z of `screen` is the distance in front of the camera.
    virtual Vector3 ScreenToWorldPoint(Vector3 screen) const = 0;
    virtual Quaternion rotation() const = 0;
};

// An orthographic camera looking down +z with no rotation: enough for UI cameras
// and for tests of camera and world-space canvases.
class OrthographicCamera final : public ICamera {
public:
    OrthographicCamera(Vector3 position, float orthographicSize, Vector2 screenSize)
        : _position(position), _size(orthographicSize), _screen(screenSize) {}

    void SetPosition(Vector3 p) { _position = p; }
    void SetScreenSize(Vector2 s) { _screen = s; }
    Vector3 position() const { return _position; }
    // World units per screen pixel.
    float unitsPerPixel() const { return _screen.y > 0.0f ? 2.0f * _size / _screen.y : 0.0f; }

    Ray ScreenPointToRay(Vector2 screen) const override {
        Vector3 p = ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        return {p, Vector3::forward()};
    }
    Vector3 WorldToScreenPoint(Vector3 world) const override {
        float u = unitsPerPixel();
        if (u <= 0.0f) return {};
        return {(world.x - _position.x) / u + _screen.x * 0.5f,
                (world.y - _position.y) / u + _screen.y * 0.5f, world.z - _position.z};
    }
    Vector3 ScreenToWorldPoint(Vector3 screen) const override {
        float u = unitsPerPixel();
        return {_position.x + (screen.x - _screen.x * 0.5f) * u,
                _position.y + (screen.y - _screen.y * 0.5f) * u, _position.z + screen.z};
    }
    Quaternion rotation() const override { return Quaternion::identity(); }

private:
    Vector3 _position;
    float _size;
    Vector2 _screen;
};

}  // namespace engine::ui
