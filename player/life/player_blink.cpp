/*
 * Counts down the intervals of a blink and flips the visibility as they run out.
 */
#include "player/life/player_blink.h"

void PlayerBlink::Start(int blinkCount, float intervalSec) {
    _timer = intervalSec;
    _intervalSec = intervalSec;
    _blinkRemCount = blinkCount;
    _isVisible = false;
}

void PlayerBlink::Update(float deltaTime) {
    if (_blinkRemCount == 0) return;
    _timer -= deltaTime;
    if (_timer > 0.0f) return;
    --_blinkRemCount;
    if (_blinkRemCount == 0) {
        // Ends shown, whether the count was odd or even.
        _isVisible = true;
        return;
    }
    _isVisible = !_isVisible;
    _timer = _intervalSec;
}

void PlayerBlink::Stop() {
    _isVisible = true;
    _blinkRemCount = 0;
}
