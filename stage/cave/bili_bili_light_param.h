// Data assets of a cave lamp: how long it glows and how much darkness it removes
// over that time, and the colours of its glow.
#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"
#include "engine/math/color.h"

class BiliBiliLightParam {
public:
    float sustainTime() const { return _sustainTime; }
    float CalcLightPower(float t) const { return _lightPowerCurve.Evaluate(t); }

    void Serialize(engine::Archive& ar) {
        ar("_sustainTime", _sustainTime);
        ar("_lightPowerCurve", _lightPowerCurve);
    }

    float _sustainTime = 1.0f;
    engine::AnimationCurve _lightPowerCurve;
};

class BiliBiliLightGrapParam {
public:
    engine::Color onColor() const { return _onColor; }
    engine::Color offColor() const { return _offColor; }
    float colorAnmDuration() const { return _colorAnmDuration; }

    void Serialize(engine::Archive& ar) {
        ar("_onColor", _onColor);
        ar("_offColor", _offColor);
        ar("_colorAnmDuration", _colorAnmDuration);
    }

    engine::Color _onColor = engine::Color::white();
    engine::Color _offColor{0.0f, 0.0f, 0.0f, 1.0f};
    float _colorAnmDuration = 0.0f;
};
