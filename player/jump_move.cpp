/*
 * Steps a vertical speed while a jump runs and leaves the distance of each step in _delta, which
 * is zero when grounded.
 */
#include "player/jump_move.h"

#include <algorithm>

void JumpMove::Start(float spd, float gravityScale, float fallSpdLimit, float upSpdLimit) {
    // _gravityT is not reset here, so a changed factor carries over into the next jump.
    _gravity = gravityScale * kGravity;
    _velocity = spd;
    _fallSpdLimit = fallSpdLimit;
    _upSpdLimit = upSpdLimit;
    _delta = 0.0f;
    _isJumping = true;
    _isFreeFallJumping = false;
}

void JumpMove::StartFreeFall(float gravityScale, float fallSpdLimit, float upSpdLimit) {
    Start(0.0f, gravityScale, fallSpdLimit, upSpdLimit);
    // Must follow Start, which clears this flag.
    _isFreeFallJumping = true;
}

void JumpMove::Update(float deltaTime) {
    if (!_isJumping) {
        _delta = 0.0f;
        return;
    }
    const float a = _gravity * _gravityT;
    const float old = _velocity;
    float next = old - a * deltaTime;
    if (a < 0.0f) {
        next = std::min(next, _upSpdLimit);
    } else {
        // The fall limit is a negative speed: with -5, a next of -7 becomes -5.
        next = std::max(next, _fallSpdLimit);
    }
    _delta = (old + next) * 0.5f * deltaTime;
    _velocity = next;
}

void JumpMove::Stop() {
    _isJumping = false;
    _isFreeFallJumping = false;
    _delta = 0.0f;
}

void JumpMove::StartForcedFall() {
    if (_velocity > 0.0f) _velocity = -_velocity;
}
