// A parabola y = a·x² + b·x + c through three points, taken from three
// transforms (the default) or set directly, sampled by a ratio along its width.
#pragma once

#include <array>

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Archive;
}

class Parabola2D : public engine::Component {
public:
    void SetPoints(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2);
    void SetSeeTransform(bool on) { _seeTransform = on; }
    void SetTransforms(engine::GameObject* t0, engine::GameObject* t1, engine::GameObject* t2);

    // Solves for the current points; false (previous solution kept) when two x
    // values are equal or the system cannot be solved.
    bool CalcParabola();
    float CalcY(float x) const;
    // x = minX + width × xRatio (outside 0..1 extrapolates), at this object's world z.
    engine::Vector3 CalcPosFromXRatio(float xRatio) const;
    engine::Vector3 ToVector3(engine::Vector2 p) const;

    const std::array<float, 3>& solutions() const { return _solutions; }
    bool calced() const { return _calced; }
    float minX() const { return _minX; }
    float maxX() const { return _maxX; }
    float width() const { return _width; }

    void OnCreate() override { CalcParabola(); }
    // The three points, or the three transforms when `_seeTransform`.
    void Serialize(engine::Archive& ar);

private:
    engine::Vector2 PointOf(const engine::Ref<engine::GameObject>& t) const;

    engine::Vector2 _p0, _p1, _p2;
    bool _seeTransform = true;
    engine::Ref<engine::GameObject> _t0, _t1, _t2;
    int _gizmoLines = 10;
    std::array<float, 3> _solutions{0.0f, 0.0f, 0.0f};
    bool _calced = false;
    float _minX = 0.0f;
    float _maxX = 0.0f;
    float _width = 0.0f;
};
