// Curve-driven value tweens that their owner advances by hand: each Update adds
// the given time and evaluates the curve at the elapsed fraction. They read no
// clock, so the owner chooses scaled or unscaled time.
//
// The curve maps the elapsed fraction (0..1) to the interpolation factor. It is
// shared with its owner (usually a tuning asset) and must outlive the run; a
// null curve acts as the straight line k = fraction.
#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/math/vector.h"

namespace Nu {

namespace detail {

template <class V>
class CurveMove {
public:
    // Value from, then runs towards to over `time` seconds. A time <= 0 ends on
    // the first Update.
    void Start(V from, V to, const engine::AnimationCurve* interpolateCurve, float time) {
        _from = from;
        _to = to;
        _curValue = from;
        _interpolateCurve = interpolateCurve;
        _anmTime = time;
        _curTime = 0.0f;
        _isBusy = true;
    }
    void Start(V from, V to, const engine::AnimationCurve& interpolateCurve, float time) {
        Start(from, to, &interpolateCurve, time);
    }
    // Jumps to a value and stops.
    void Set(V value) {
        _curValue = value;
        _isBusy = false;
    }

    bool isBusy() const { return _isBusy; }
    V value() const { return _curValue; }

protected:
    // The curve's factor at the current time, or false once the time is reached.
    bool Advance(float deltaTime, float& k) {
        _curTime += deltaTime;
        _isBusy = _curTime < _anmTime;
        if (!_isBusy) {
            _curValue = _to;
            return false;
        }
        float f = _curTime / _anmTime;
        k = _interpolateCurve ? _interpolateCurve->Evaluate(f) : f;
        return true;
    }

    V _curValue{};
    V _from{};
    V _to{};
    float _curTime = 0.0f;
    float _anmTime = 0.0f;
    bool _isBusy = false;
    const engine::AnimationCurve* _interpolateCurve = nullptr;
};

}  // namespace detail

// One float. The curve's factor is not clamped: a curve above 1 overshoots.
class MoveF : public detail::CurveMove<float> {
public:
    float Update(float deltaTime);
};

// A 2D vector; the factor is clamped to [0, 1], so the value stays on the segment.
class MoveVector2 : public detail::CurveMove<engine::Vector2> {
public:
    engine::Vector2 Update(float deltaTime);
    // Ends the run, keeping the value.
    void Stop() { _isBusy = false; }
};

// A 3D vector; clamped like MoveVector2.
class MoveVector3 : public detail::CurveMove<engine::Vector3> {
public:
    engine::Vector3 Update(float deltaTime);
    void Stop() { _isBusy = false; }
};

}  // namespace Nu
