// A slow-motion curve over normalised time: the deviation from normal speed
// (0 = normal), scaled by the player's scale and added to 1. A data asset
// (loaded by resource path).
#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"

namespace Nu::Effect {

class TimeScaleAnimParam {
public:
    TimeScaleAnimParam() = default;
    explicit TimeScaleAnimParam(engine::AnimationCurve curve) : _timeScaleAnimCurve(std::move(curve)) {}
    const engine::AnimationCurve& animCurve() const { return _timeScaleAnimCurve; }
    void Serialize(engine::Archive& ar) { ar("_timeScaleAnimCurve", _timeScaleAnimCurve); }

private:
    engine::AnimationCurve _timeScaleAnimCurve;
};

}  // namespace Nu::Effect
