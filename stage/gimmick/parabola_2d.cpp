/*
 * Fits a quadratic through three points and evaluates it. CalcParabola refreshes the points from
 * the referenced objects when _seeTransform is on, then stores the x range and the coefficients
 * that CalcY and CalcPosFromXRatio read. The setters only store their input, so CalcParabola has
 * to run again before new points affect the sampled curve.
 */
#include "stage/gimmick/parabola_2d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/serialization.h"
#include "foundation/nu/nu_math.h"

void Parabola2D::Serialize(engine::Archive& ar) {
    ar("_p0", _p0);
    ar("_p1", _p1);
    ar("_p2", _p2);
    ar("_seeTransform", _seeTransform);
    ar("_t0", _t0);
    ar("_t1", _t1);
    ar("_t2", _t2);
}

void Parabola2D::SetPoints(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2) {
    _p0 = p0;
    _p1 = p1;
    _p2 = p2;
}

void Parabola2D::SetTransforms(engine::GameObject* t0, engine::GameObject* t1, engine::GameObject* t2) {
    _t0 = engine::Ref<engine::GameObject>(t0);
    _t1 = engine::Ref<engine::GameObject>(t1);
    _t2 = engine::Ref<engine::GameObject>(t2);
}

engine::Vector2 Parabola2D::PointOf(const engine::Ref<engine::GameObject>& t) const {
    engine::GameObject* o = t.Get();
    // An empty reference counts as the origin, so two of them share x = 0 and CalcParabola rejects
    // the set.
    if (o == nullptr) return engine::Vector2::zero();
    engine::Vector3 p = o->transform().position();
    return {p.x, p.y};
}

bool Parabola2D::CalcParabola() {
    if (_seeTransform) {
        _p0 = PointOf(_t0);
        _p1 = PointOf(_t1);
        _p2 = PointOf(_t2);
    }
    // Two points with one x give equal or contradictory rows, so no single solution exists.
    // Returning before the range is written keeps the old range and coefficients together.
    if (_p0.x == _p1.x || _p1.x == _p2.x || _p0.x == _p2.x) return false;
    _minX = std::min({_p0.x, _p1.x, _p2.x});
    _maxX = std::max({_p0.x, _p1.x, _p2.x});
    _width = _maxX - _minX;
    // The elimination does not exchange rows: taking the points by falling |x|
    // keeps every pivot non-zero for three distinct x values (a point at x = 0
    // first would stop it at once).
    std::array<engine::Vector2, 3> pts{_p0, _p1, _p2};
    std::stable_sort(pts.begin(), pts.end(), [](engine::Vector2 a, engine::Vector2 b) {
        return std::fabs(a.x) > std::fabs(b.x);
    });
    float rows[3][4];
    for (int i = 0; i < 3; ++i) {
        const engine::Vector2 p = pts[static_cast<std::size_t>(i)];
        // Each row is a·x² + b·x + c = y. Points (0,0), (1,1), (2,0) give 4 2 1 | 0, then 1 1 1 |
        // 1, then 0 0 1 | 0, solved by a = -1, b = 2, c = 0.
        rows[i][0] = p.x * p.x;
        rows[i][1] = p.x;
        rows[i][2] = 1.0f;
        rows[i][3] = p.y;
    }
    std::vector<float> s;
    _calced = Nu::Math::GaussJordan(s, rows);
    if (s.size() == 3) _solutions = {s[0], s[1], s[2]};
    return _calced;
}

float Parabola2D::CalcY(float x) const { return _solutions[0] * x * x + _solutions[1] * x + _solutions[2]; }

engine::Vector3 Parabola2D::ToVector3(engine::Vector2 p) const { return {p.x, p.y, transform().position().z}; }

engine::Vector3 Parabola2D::CalcPosFromXRatio(float xRatio) const {
    // With minX 0 and width 2, ratio 0.25 gives x = 0.5.
    float x = _minX + _width * xRatio;
    return ToVector3({x, CalcY(x)});
}
