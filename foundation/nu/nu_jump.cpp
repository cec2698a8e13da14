/*
 * Computes a parabolic jump from its end height and apex, and moves a point along it. Height adds
 * a speed term and half an acceleration term, both of which already include the time.
 * BasicObjectJumpMove needs Start before Update and works out each position afresh from the start
 * point and the elapsed time.
 */
#include "foundation/nu/nu_jump.h"

#include <algorithm>
#include <cmath>

namespace Nu {

// Keeps top and top - end from going negative, so the square root in JumpFT_GetS is real. For end
// 1 and top 0.5 it gives 1.
float Jump::UsableTop(float end, float top) { return std::max(top, std::max(0.0f, end)); }

float Jump::JumpFT_GetS(float end, float t, float top) {
    top = UsableTop(end, top);
    // The plus sign picks the root whose apex lies within the jump. For end 1 and top 2, s is
    // about 6.83 with the apex near t = 0.59; the other root, 1.17, would peak after t = 1.
    float s = 2.0f * top + std::sqrt(4.0f * top * (top - end));
    return s * t;
}

float Jump::JumpFT_GetA(float end, float t, float top) {
    // The speed term already holds one t, so one more factor gives t squared. For end 0, top 1, t
    // 0.5: speed 2, acceleration -2, height 2 - 1 = 1.
    return (2.0f * end * t - 2.0f * JumpFT_GetS(end, t, top)) * t;
}

float Jump::JumpFS_GetA(float end, float t, float spd) { return (2.0f * end * t - 2.0f * spd) * t; }

float Jump::Height(float end, float t, float top) {
    return Calc(JumpFT_GetS(end, t, top), JumpFT_GetA(end, t, top));
}

void BasicObjectJumpMove::Start(engine::Vector3 startPos, engine::Vector3 moveDistance, float jumpTopY,
                                float moveDuration) {
    _startPosition = startPos;
    _moveDistance = moveDistance;
    _jumpTopY = jumpTopY;
    _moveDuration = moveDuration;
    _currentTime = 0.0f;
    _currentPosition = moveDuration > 0.0f ? startPos : startPos + moveDistance;
}

void BasicObjectJumpMove::Update(float deltaTime) {
    // Must come before the division by the duration below.
    if (_moveDuration <= 0.0f) {
        _currentPosition = _startPosition + _moveDistance;
        return;
    }
    _currentTime += deltaTime;
    if (_currentTime >= _moveDuration) {
        _currentTime = _moveDuration;
        // Assigned rather than computed from the arc, so rounding cannot leave the point beside
        // the target.
        _currentPosition = _startPosition + _moveDistance;
        return;
    }
    float t = _currentTime / _moveDuration;
    float end = _moveDistance.y;
    // With t = 1 this is the bare launch speed, as needed for the squared term.
    float s = Jump::JumpFT_GetS(end, 1.0f, _jumpTopY);
    float y = _startPosition.y + Jump::JumpFT_GetS(end, t, _jumpTopY) + (end - s) * t * t;
    float x = _startPosition.x + _moveDistance.x / _moveDuration * _currentTime;
    float z = _startPosition.z + _moveDistance.z / _moveDuration * _currentTime;
    _currentPosition = {x, y, z};
}

}  // namespace Nu
