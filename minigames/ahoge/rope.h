// The hair strand's geometry: a chain of point masses under gravity, advanced by
// a position-based step and kept at its rest lengths by one pass of distance
// constraints; and a Catmull-Rom spline through a list of points. Neither knows
// the engine beyond its vectors.
#pragma once

#include <vector>

#include "engine/core/serialization.h"
#include "engine/math/vector.h"

class RopePoint {
public:
    explicit RopePoint(engine::Vector3 p) : pos(p), _oldPos(p) {}
    bool isConverge() const { return _velocity.sqrMagnitude() < 1e-12f; }

    bool fixedPoint = false;
    engine::Vector3 pos;
    float baseDistToPrev = 0.0f;
    float baseDistToNext = 0.0f;

private:
    friend class Rope;
    engine::Vector3 _oldPos;
    engine::Vector3 _velocity;
};

class Rope {
public:
    struct Param {
        engine::Vector3 gravity{0.0f, -9.8f, 0.0f};
        float convergeSpd = 0.01f;  // a point slower than this (units/s) stops
        float attenSpd = 0.1f;
        void Serialize(engine::Archive& ar) {
            ar("gravity", gravity);
            ar("convergeSpd", convergeSpd);
            ar("attenSpd", attenSpd);
        }
    };

    // `points` and `param` are shared with the caller: the step writes the
    // positions back into `points`.
    Rope(std::vector<engine::Vector3>& points, const Param& param);

    void SetFixed(int idx, bool isFixed);
    void SetPosition(int idx, engine::Vector3 position);
    // One step; dt must be above 0.
    void Update(float deltaTime);

    const std::vector<engine::Vector3>& points() const { return _points; }
    const Param& param() const { return _param; }
    const RopePoint& point(int idx) const { return _stringPoints[static_cast<std::size_t>(idx)]; }

private:
    std::vector<engine::Vector3>& _points;
    const Param& _param;
    std::vector<RopePoint> _stringPoints;
};

class CatmullRomCurve {
public:
    // Segment startIdx → startIdx + 1 at t in [0, 1]; the first and the last
    // segment are quadratics with the Catmull-Rom tangent at the inner end.
    // Needs three points or more.
    static engine::Vector3 Calc(const std::vector<engine::Vector3>& points, int startIdx, float t);
    static engine::Vector2 Calc(const std::vector<engine::Vector2>& points, int startIdx, float t);
    // Sample idx of totalDivNum spread by parameter over the spline; samples at or
    // past per × segments give the last point. totalDivNum ≥ points − 1.
    static engine::Vector3 InterpolatePositions(const std::vector<engine::Vector3>& points, int idx,
                                                int totalDivNum);

    static engine::Vector4 CalcFirstParam(float first, float firstNext1, float firstNext2);
    static engine::Vector4 CalcParam(float curPrev1, float cur, float curNext1, float curNext2);
    static engine::Vector4 CalcLastParam(float lastPrev2, float lastPrev1, float last);
    static float Interpolate(engine::Vector4 c, float t);
};
