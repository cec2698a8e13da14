/*
 * Clamps the time to the key range captured at construction before asking the curve, so keys added
 * later do not widen that range.
 */
#include "foundation/nu/clamped_animation_curve.h"

#include "engine/math/mathf.h"

ClampedAnimationCurve::ClampedAnimationCurve(const engine::AnimationCurve& curve)
    : _minTime(curve.startTime()), _maxTime(curve.endTime()), _curve(&curve) {}

float ClampedAnimationCurve::Evaluate(float time) const {
    return _curve->Evaluate(engine::Mathf::Clamp(time, _minTime, _maxTime));
}
