// One camera shake: an offset curve per axis over normalised time, scaled by a
// width per axis, for a duration of scaled game time, and how it may replace a
// shake already running. A data asset (loaded by resource path).
#pragma once

#include <string>

#include "engine/anim/animation_curve.h"
#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"
#include "engine/math/vector.h"

namespace Nu::Effect {

// The setters store what they are given; only Validate looks at the duration. CameraShakePlayer
// and CameraShaker each hold an instance by value, so changing one does not alter a shake already
// started from it.
class CameraShakeParam {
public:
    const engine::AnimationCurve& cameraShakeCurveX() const { return _cameraShakeCurveX; }
    const engine::AnimationCurve& cameraShakeCurveY() const { return _cameraShakeCurveY; }
    const engine::AnimationCurve& cameraShakeCurveZ() const { return _cameraShakeCurveZ; }
    engine::Vector3 cameraShakeWidth() const { return _cameraShakeWidth; }
    float cameraShakeTime() const { return _cameraShakeTime; }
    bool forceOverwrite() const { return _forceOverwrite; }
    bool overwriteSameCameraShake() const { return _overwriteSameCameraShake; }

    void SetCurves(engine::AnimationCurve x, engine::AnimationCurve y, engine::AnimationCurve z) {
        _cameraShakeCurveX = std::move(x);
        _cameraShakeCurveY = std::move(y);
        _cameraShakeCurveZ = std::move(z);
    }
    void SetCameraShakeWidth(engine::Vector3 w) { _cameraShakeWidth = w; }
    void SetCameraShakeTime(float t) { _cameraShakeTime = t; }
    void SetForceOverwrite(bool on) { _forceOverwrite = on; }
    void SetOverwriteSameCameraShake(bool on) { _overwriteSameCameraShake = on; }

    // The strings are the keys the asset data uses, so renaming one cuts it off from data already
    // written.
    void Serialize(engine::Archive& ar) {
        ar("_cameraShakeCurveX", _cameraShakeCurveX);
        ar("_cameraShakeCurveY", _cameraShakeCurveY);
        ar("_cameraShakeCurveZ", _cameraShakeCurveZ);
        ar("_cameraShakeWidth", _cameraShakeWidth);
        ar("_cameraShakeTime", _cameraShakeTime);
        ar("_forceOverwrite", _forceOverwrite);
        ar("_overwriteSameCameraShake", _overwriteSameCameraShake);
    }
    // Zero passes: CameraShaker::Update compares elapsed time with the duration before dividing by
    // it, so such a shake ends on its first update. The reason is written only on failure.
    bool Validate(std::string& reason) const {
        if (_cameraShakeTime < 0.0f) {
            reason = "_cameraShakeTime must not be negative";
            return false;
        }
        return true;
    }

private:
    engine::AnimationCurve _cameraShakeCurveX;
    engine::AnimationCurve _cameraShakeCurveY;
    engine::AnimationCurve _cameraShakeCurveZ;
    // A negative width mirrors its axis, but the replacement rule compares sizes, so -3 counts as
    // wider than 2.
    engine::Vector3 _cameraShakeWidth;
    float _cameraShakeTime = 1.0f;
    // Lets even a narrower shake replace the running one.
    bool _forceOverwrite = false;
    // Matters only when the widths are approximately equal on all three axes.
    bool _overwriteSameCameraShake = true;
};

}  // namespace Nu::Effect
