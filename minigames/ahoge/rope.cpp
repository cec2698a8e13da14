/*
 * Steps a chain of points and samples a smooth curve. In a step the free points move first, then
 * one pass from the first link to the last corrects lengths, and velocity is read back from the
 * distance really moved, so a correction carries into the next step. The curve code keeps no
 * state: it picks coefficients by segment and evaluates each coordinate on its own.
 */
#include "minigames/ahoge/rope.h"

#include <array>

// Rest lengths come from the spacing at this moment, so the points must already lie at their
// wanted distances.
Rope::Rope(std::vector<engine::Vector3>& points, const Param& param) : _points(points), _param(param) {
    const std::size_t n = points.size();
    _stringPoints.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        RopePoint p(points[i]);
        if (i > 0) p.baseDistToPrev = (points[i] - points[i - 1]).magnitude();
        if (i + 1 < n) p.baseDistToNext = (points[i + 1] - points[i]).magnitude();
        _stringPoints.push_back(p);
    }
}

void Rope::SetFixed(int idx, bool isFixed) { _stringPoints[static_cast<std::size_t>(idx)].fixedPoint = isFixed; }

// _oldPos stays behind, so the next Update turns the jump into velocity: 0.3 units left
// uncorrected by the links gives 3 units/s at dt 0.1.
void Rope::SetPosition(int idx, engine::Vector3 position) {
    _stringPoints[static_cast<std::size_t>(idx)].pos = position;
    _points[static_cast<std::size_t>(idx)] = position;
}

void Rope::Update(float dt) {
    for (RopePoint& p : _stringPoints) {
        if (p.fixedPoint) continue;
        // Velocity gets its share of gravity only at the end of the step, from the distance moved:
        // from rest at dt 0.1 a free point falls 0.049 and ends at 0.49 units/s.
        p.pos = p.pos + p._velocity * dt + _param.gravity * (0.5f * dt * dt);
    }
    for (std::size_t i = 0; i + 1 < _stringPoints.size(); ++i) {
        RopePoint& p = _stringPoints[i];
        RopePoint& q = _stringPoints[i + 1];
        const engine::Vector3 d = q.pos - p.pos;
        const float m = d.magnitude();
        // Points that coincide give no direction; a zero one skips the correction and avoids
        // dividing by 0.
        const engine::Vector3 dir = m > 0.0f ? d / m : engine::Vector3{};
        // Negative when the link is stretched: at rest length 1 and distance 3 it is -2, which
        // pulls the points together.
        const float diff = p.baseDistToNext - m;
        if (p.fixedPoint) {
            q.pos = q.pos + dir * diff;
        } else if (q.fixedPoint) {
            p.pos = p.pos - dir * diff;
        } else {
            p.pos = p.pos - dir * (diff * 0.5f);
            q.pos = q.pos + dir * (diff * 0.5f);
        }
    }
    const float still = _param.convergeSpd * _param.convergeSpd;
    for (std::size_t i = 0; i < _stringPoints.size(); ++i) {
        RopePoint& p = _stringPoints[i];
        p._velocity = (p.pos - p._oldPos) / dt;
        if (p._velocity.sqrMagnitude() < still) p._velocity = {};
        p._oldPos = p.pos;
        _points[i] = p.pos;
    }
}

// ---- spline

engine::Vector4 CatmullRomCurve::CalcFirstParam(float p0, float p1, float p2) {
    // The coefficients are doubled, and Interpolate halves the sum. For the points 0, 1, 0 they
    // are 0, -2, 4, 0, which gives 0 at t = 0 and 1 at t = 1.
    return {0.0f, p0 - 2.0f * p1 + p2, 4.0f * p1 - 3.0f * p0 - p2, 2.0f * p0};
}

engine::Vector4 CatmullRomCurve::CalcParam(float pm, float p0, float p1, float p2) {
    return {3.0f * p0 - pm - 3.0f * p1 + p2, 2.0f * pm - 5.0f * p0 + 4.0f * p1 - p2, p1 - pm, 2.0f * p0};
}

engine::Vector4 CatmullRomCurve::CalcLastParam(float pm, float p0, float p1) {
    return {0.0f, pm - 2.0f * p0 + p1, p1 - pm, 2.0f * p0};
}

float CatmullRomCurve::Interpolate(engine::Vector4 c, float t) {
    return 0.5f * (c.x * t * t * t + c.y * t * t + c.z * t + c.w);
}

namespace {

// One coordinate of the segment s of n points, read through `at(i)`.
template <class At>
float Coordinate(At at, int n, int s, float t) {
    engine::Vector4 c;
    if (s == 0) {
        c = CatmullRomCurve::CalcFirstParam(at(0), at(1), at(2));
    } else if (s == n - 2) {
        c = CatmullRomCurve::CalcLastParam(at(s - 1), at(s), at(s + 1));
    } else {
        c = CatmullRomCurve::CalcParam(at(s - 1), at(s), at(s + 1), at(s + 2));
    }
    return CatmullRomCurve::Interpolate(c, t);
}

}  // namespace

engine::Vector3 CatmullRomCurve::Calc(const std::vector<engine::Vector3>& p, int s, float t) {
    const int n = static_cast<int>(p.size());
    auto x = [&](int i) { return p[static_cast<std::size_t>(i)].x; };
    auto y = [&](int i) { return p[static_cast<std::size_t>(i)].y; };
    auto z = [&](int i) { return p[static_cast<std::size_t>(i)].z; };
    return {Coordinate(x, n, s, t), Coordinate(y, n, s, t), Coordinate(z, n, s, t)};
}

engine::Vector2 CatmullRomCurve::Calc(const std::vector<engine::Vector2>& p, int s, float t) {
    const int n = static_cast<int>(p.size());
    auto x = [&](int i) { return p[static_cast<std::size_t>(i)].x; };
    auto y = [&](int i) { return p[static_cast<std::size_t>(i)].y; };
    return {Coordinate(x, n, s, t), Coordinate(y, n, s, t)};
}

engine::Vector3 CatmullRomCurve::InterpolatePositions(const std::vector<engine::Vector3>& points, int idx,
                                                      int totalDivNum) {
    const int segments = static_cast<int>(points.size()) - 1;
    // Whole samples per segment. A total below the segment count would make this 0, and the next
    // line would divide by it.
    const int per = totalDivNum / segments;
    int seg = idx / per;
    // A sample on a joint belongs to the segment before it, at t = 1. With four segments and per =
    // 2, idx 4 is the end of segment 1, and idx 8 stays inside the last segment.
    if (seg > 0 && idx == seg * per) --seg;
    if (seg < segments) return Calc(points, seg, (1.0f / static_cast<float>(per)) * static_cast<float>(idx - seg * per));
    return points.back();
}
