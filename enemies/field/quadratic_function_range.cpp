/*
 * Fits a parabola through scene markers and sorts an x against them. The fit copies the marker
 * positions when it runs, while RangeConfirm reads them on each call, so moving a marker changes
 * the range at once but the curve only at the next fit.
 */
#include "enemies/field/quadratic_function_range.h"

#include "engine/core/serialization.h"

namespace {
engine::Vector2 XY(const engine::GameObject* o) {
    const engine::Vector3 p = o->transform().position();
    return {p.x, p.y};
}
}  // namespace

void QuadraticFunctionRange::Serialize(engine::Archive& ar) {
    ar("_left", _left);
    ar("_relay", _relay);
    ar("_right", _right);
    ar("_vertex", _vertex);
    ar("_calcMethod", _calcMethod);
}

bool QuadraticFunctionRange::IsLackTransform() const {
    return _left.Get() == nullptr || _relay.Get() == nullptr || _right.Get() == nullptr || _vertex.Get() == nullptr;
}

bool QuadraticFunctionRange::CalcQuadraticFunction() {
    if (IsLackTransform()) return false;
    _quadraticFunction.CalcQuadraticFunction(XY(_left.Get()), XY(_relay.Get()), XY(_right.Get()));
    const engine::Vector2 v = _quadraticFunction.vertex();
    // RangeConfirm takes the vertex from this marker, not from the fit, so it has to be moved
    // here.
    _vertex.Get()->transform().SetPosition({v.x, v.y, 0.0f});
    return true;
}

QuadraticFunctionRange::RangeResult QuadraticFunctionRange::RangeConfirm(float x) const {
    if (IsLackTransform()) return RangeResult::Unknown;
    // Both ends belong to the range and the vertex counts as right. With ends 0 and 4 and vertex
    // 2, x = 0 is WithinVertexLeft, 2 and 4 are WithinVertexRight, 5 is RightOutside.
    if (x < XY(_left.Get()).x) return RangeResult::LeftOutside;
    if (XY(_right.Get()).x < x) return RangeResult::RightOutside;
    if (x < XY(_vertex.Get()).x) return RangeResult::WithinVertexLeft;
    return RangeResult::WithinVertexRight;
}

bool QuadraticFunctionRange::Calc(float& y, float x) const {
    switch (RangeConfirm(x)) {
        case RangeResult::LeftOutside: y = XY(_left.Get()).y; return false;
        case RangeResult::RightOutside: y = XY(_right.Get()).y; return false;
        case RangeResult::WithinVertexLeft:
        case RangeResult::WithinVertexRight: _quadraticFunction.CalcY(y, x); return true;
        default: y = 0.0f; return false;
    }
}
