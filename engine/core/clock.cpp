/*
 * Advances scaled and unscaled time once per frame and turns scaled time into whole fixed steps:
 * BeginFrame fills an integer tick accumulator, and each successful TakeFixedStep drains one step
 * from it.
 */
#include "engine/core/clock.h"

#include <cmath>

namespace engine {

void Clock::SetFrameCount(int n) {
    if (n <= 0) {
        _vSyncCount = 1;
        _targetFrameRate = 60;
    } else {
        _vSyncCount = n;
        // Integer division: n = 7 gives 8, and n above 60 would give 0, which later divisions by
        // the rate cannot take.
        _targetFrameRate = 60 / n > 0 ? 60 / n : 1;
    }
}

void Clock::BeginFrame(double unscaledDt) {
    std::int64_t frameTicks;
    if (unscaledDt < 0.0) {
        frameTicks = kTicksPerSecond / _targetFrameRate;
        _unscaledDeltaTime = static_cast<float>(1.0 / _targetFrameRate);
    } else {
        if (unscaledDt > kMaxDelta) unscaledDt = kMaxDelta;
        frameTicks = std::llround(unscaledDt * kTicksPerSecond);
        _unscaledDeltaTime = static_cast<float>(unscaledDt);
    }
    const float scale = timeScale();
    _deltaTime = _unscaledDeltaTime * scale;
    _unscaledTime += static_cast<double>(frameTicks) / kTicksPerSecond;
    _time += static_cast<double>(_deltaTime);
    // At 60 fps and scale 0.5 a frame adds 2000 ticks towards a 4000-tick step, so one falls due
    // every second frame.
    _accumulator += std::llround(static_cast<double>(frameTicks) * scale);
    ++_frameCount;
}

bool Clock::TakeFixedStep() {
    const std::int64_t step = fixedStepTicks();
    if (_accumulator < step) return false;
    _accumulator -= step;
    return true;
}

}  // namespace engine
