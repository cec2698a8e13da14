/*
 * Solves for a parabola's coefficients, then answers for y at an x and for x at a y. Both fits
 * write the same coefficients, vertex and flag, which the queries read. The vector overloads and
 * the left and right variants lead into the float forms of CalcY and CalcX.
 */
#include "enemies/field/quadratic_function.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/math/mathf.h"
#include "foundation/nu/nu_math.h"

bool QuadraticFunction::CalcQuadraticFunction(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2) {
    // One equation x²·a + x·b + c = y per point. Points (0,0), (1,1), (2,4) solve to a = 1, b = 0,
    // c = 0.
    const float rows[3][4] = {
        {p0.x * p0.x, p0.x, 1.0f, p0.y}, {p1.x * p1.x, p1.x, 1.0f, p1.y}, {p2.x * p2.x, p2.x, 1.0f, p2.y}};
    std::vector<float> s;
    _calced = Nu::Math::GaussJordan(s, rows) && s.size() == 3;
    // A failed refit also clears the flag, so queries return false although the old coefficients
    // remain.
    if (!_calced) return false;
    _a = s[0];
    _b = s[1];
    _c = s[2];
    _vertex = {-_b / (2.0f * _a), -(_b * _b - 4.0f * _a * _c) / (4.0f * _a)};
    return true;
}

bool QuadraticFunction::CalcQuadraticFunction(engine::Vector2 vertex, engine::Vector2 point) {
    _vertex = vertex;
    const float dx = point.x - vertex.x;
    _a = (point.y - vertex.y) / (dx * dx);
    _b = -2.0f * _a * vertex.x;
    // From vertex.y = c - b²/(4a). Vertex (1,2) and point (3,6) give a = 1, b = -2, c = 3.
    _c = vertex.y + _b * _b / (4.0f * _a);
    _calced = true;
    return true;
}

bool QuadraticFunction::CalcY(float& y, float x) const {
    y = _calced ? _c + (_a * x * x + _b * x) : 0.0f;
    return _calced;
}

bool QuadraticFunction::CalcY(engine::Vector2& pos, float x) const {
    float y = 0.0f;
    const bool ok = CalcY(y, x);
    pos = {x, y};
    return ok;
}

bool QuadraticFunction::CalcX(float& lx, float& rx, float y) const {
    lx = rx = 0.0f;
    if (!_calced) return false;
    const float d = _b * _b - 4.0f * _a * (_c - y);
    if (d < engine::Mathf::Epsilon) return false;
    const float s = std::sqrt(d);
    lx = (-_b - s) / (2.0f * _a);
    rx = (s - _b) / (2.0f * _a);
    // A negative _a reverses the roots: y = -x² + 4 at height 0 gives lx = 2 and rx = -2 before
    // the swap.
    if (rx < lx) std::swap(lx, rx);
    return true;
}

bool QuadraticFunction::CalcLX(float& lx, float y) const {
    float rx = 0.0f;
    return CalcX(lx, rx, y);
}

bool QuadraticFunction::CalcRX(float& rx, float y) const {
    float lx = 0.0f;
    return CalcX(lx, rx, y);
}

bool QuadraticFunction::CalcX(engine::Vector2& l, engine::Vector2& r, float y) const {
    float lx = 0.0f, rx = 0.0f;
    const bool ok = CalcX(lx, rx, y);
    l = {lx, y};
    r = {rx, y};
    return ok;
}

bool QuadraticFunction::CalcLX(engine::Vector2& l, float y) const {
    float lx = 0.0f;
    const bool ok = CalcLX(lx, y);
    l = {lx, y};
    return ok;
}

bool QuadraticFunction::CalcRX(engine::Vector2& r, float y) const {
    float rx = 0.0f;
    const bool ok = CalcRX(rx, y);
    r = {rx, y};
    return ok;
}
