// Wraps a curve so that times outside its key range read the first or last
// key's value, whatever the curve does out there. The range is read once, when
// the wrapper is made; the curve is shared, not copied, and must outlive it.
#pragma once

#include "engine/anim/animation_curve.h"

class ClampedAnimationCurve {
public:
    explicit ClampedAnimationCurve(const engine::AnimationCurve& curve);

    float Evaluate(float time) const;

    float minTime() const { return _minTime; }
    float maxTime() const { return _maxTime; }

private:
    float _minTime;
    float _maxTime;
    const engine::AnimationCurve* _curve;
};
