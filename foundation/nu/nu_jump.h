// Closed-form jump arcs. Over normalised time t (0 at the start, 1 at the end)
// the height is y(t) = s*t + (end - s)*t^2 with y(0) = 0, y(1) = end and a
// highest point of `top`; s = 2*top + sqrt(4*top*(top - end)) is the launch
// speed in heights per unit of normalised time. Heights are relative to the
// start. An apex below the end (or below 0) cannot be reached: `top` is raised
// to max(0, end) first, so no input gives a NaN.
#pragma once

#include "engine/math/vector.h"

namespace Nu {

struct Jump {
    // s * t.
    static float JumpFT_GetS(float end, float t, float top);
    // (2*end*t - 2*JumpFT_GetS(end, t, top)) * t, i.e. g*t^2 with g = 2*(end - s).
    static float JumpFT_GetA(float end, float t, float top);
    // The same acceleration term from a speed term spd = s * t.
    static float JumpFS_GetA(float end, float t, float spd);
    // spd + acc / 2: with the two terms above, the height at t.
    static float Calc(float spd, float acc) { return spd + acc * 0.5f; }
    // The height at t in one call.
    static float Height(float end, float t, float top);
    // The apex actually used for `top` and `end`.
    static float UsableTop(float end, float top);
};

// Moves a point along a jump arc: straight and at constant speed in x and z,
// the arc in y. Owned and advanced by its owner; idle at the origin until Start.
class BasicObjectJumpMove {
public:
    // jumpTopY is the apex relative to the start; moveDistance.y the end height
    // relative to the start. A duration <= 0 puts the point on the end at once.
    void Start(engine::Vector3 startPos, engine::Vector3 moveDistance, float jumpTopY, float moveDuration);
    // Advances the time (clamped to the duration) and recomputes the position;
    // the end position is exact once the duration is reached.
    void Update(float deltaTime);

    engine::Vector3 currentPosition() const { return _currentPosition; }
    float currentTime() const { return _currentTime; }
    engine::Vector3 startPosition() const { return _startPosition; }
    engine::Vector3 moveDistance() const { return _moveDistance; }
    float jumpTopY() const { return _jumpTopY; }
    float moveDuration() const { return _moveDuration; }
    bool isBusy() const { return _currentTime < _moveDuration; }

private:
    engine::Vector3 _startPosition;
    engine::Vector3 _moveDistance;
    float _jumpTopY = 0.0f;
    float _moveDuration = 0.0f;
    engine::Vector3 _currentPosition;
    float _currentTime = 0.0f;
};

}  // namespace Nu
