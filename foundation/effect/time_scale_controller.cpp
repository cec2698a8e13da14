/*
 * Plays one curve at a time: Play stores the request, and Update advances it by unscaled time and
 * writes the sampled value to the clock.
 */
#include "foundation/effect/time_scale_controller.h"

#include <algorithm>

#include "engine/core/world.h"

namespace Nu::Effect {

float TimeScaleController::TimeScaleFor(float curveValue, float scale) {
    return std::max(curveValue * scale + 1.0f, 0.0f);
}

void TimeScaleController::Play(const TimeScaleAnimParam& param, float scale, float duration) {
    _isBusy = true;
    _scale = scale;
    _duration = duration;
    _elapsedTimeUnScaled = 0.0f;
    _param = param;
}

void TimeScaleController::Update() {
    if (!_isBusy) return;
    engine::Clock& clock = world().clock();
    _elapsedTimeUnScaled += clock.unscaledDeltaTime();
    // Testing for the end before dividing means a zero duration finishes on the first update and
    // never reaches the division.
    if (_elapsedTimeUnScaled >= _duration) {
        clock.ClearSlowMotion();
        _isBusy = false;
        _param.reset();
        return;
    }
    float t = _elapsedTimeUnScaled / _duration;
    clock.SetSlowMotion(TimeScaleFor(_param->animCurve().Evaluate(t), _scale));
}

void TimeScaleController::OnDestroySingleton() {
    if (_isBusy) world().clock().ClearSlowMotion();
    _isBusy = false;
}

}  // namespace Nu::Effect
