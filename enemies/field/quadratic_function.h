// A parabola y = a·x² + b·x + c, fitted through three points or from its vertex
// and one more point.
#pragma once

#include "engine/math/vector.h"

class QuadraticFunction {
public:
    // Three-point fit; false (coefficients and vertex kept) when the system is singular.
    bool CalcQuadraticFunction(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2);
    bool CalcQuadraticFunction(engine::Vector2 vertex, engine::Vector2 point);

    // y at x; 0 and false before a fit has succeeded.
    bool CalcY(float& y, float x) const;
    bool CalcY(engine::Vector2& pos, float x) const;
    // The x values at height y, lx ≤ rx; false without two distinct solutions.
    bool CalcX(float& lx, float& rx, float y) const;
    bool CalcLX(float& lx, float y) const;
    bool CalcRX(float& rx, float y) const;
    bool CalcX(engine::Vector2& l, engine::Vector2& r, float y) const;
    bool CalcLX(engine::Vector2& l, float y) const;
    bool CalcRX(engine::Vector2& r, float y) const;

    engine::Vector2 vertex() const { return _vertex; }
    bool calced() const { return _calced; }

private:
    float _a = 0.0f;
    float _b = 0.0f;
    float _c = 0.0f;
    engine::Vector2 _vertex{0.0f, 0.0f};
    bool _calced = false;
};
