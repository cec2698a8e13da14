// A parabola fitted through three markers placed in the stage (left end, a point
// between, right end) on its first frame; a fourth marker is moved to its vertex.
// Answers where an x lies and the arc's height there.
#pragma once

#include "enemies/field/quadratic_function.h"
#include "engine/core/object.h"

namespace engine {
class Archive;
}

class QuadraticFunctionRange : public engine::Component {
public:
    enum class CalcMethod : int { ThreePoints = 0, VertexAndOnePoint = 1 };
    enum class RangeResult : int {
        LeftOutside = 0,
        WithinVertexLeft = 1,
        WithinVertexRight = 2,
        RightOutside = 3,
        Unknown = 4
    };

    void Start() override { CalcQuadraticFunction(); }
    void Serialize(engine::Archive& ar);

    // False when a marker is missing; else fits (a failed fit leaves the old
    // vertex on the marker) and returns true.
    bool CalcQuadraticFunction();
    bool CalcButton() { return CalcQuadraticFunction(); }
    bool IsLackTransform() const;
    RangeResult RangeConfirm(float x) const;
    static bool IsWithinRange(RangeResult r) {
        return r == RangeResult::WithinVertexLeft || r == RangeResult::WithinVertexRight;
    }
    bool IsWithinRange(float x) const { return IsWithinRange(RangeConfirm(x)); }
    // y at x: the end marker's height outside the range, 0 for Unknown; true inside.
    bool Calc(float& y, float x) const;

    const QuadraticFunction& quadraticFunction() const { return _quadraticFunction; }
    // Scene data set from code.
    void SetMarkers(engine::GameObject* left, engine::GameObject* relay, engine::GameObject* right,
                    engine::GameObject* vertex) {
        _left = left;
        _relay = relay;
        _right = right;
        _vertex = vertex;
    }

private:
    QuadraticFunction _quadraticFunction;
    engine::Ref<engine::GameObject> _left;
    engine::Ref<engine::GameObject> _relay;
    engine::Ref<engine::GameObject> _right;
    engine::Ref<engine::GameObject> _vertex;
    CalcMethod _calcMethod = CalcMethod::ThreePoints;
};
