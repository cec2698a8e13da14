// One camera shake: an offset curve per axis over normalised time, scaled by a
// width per axis, for a duration of scaled game time, and how it may replace a
// shake already running. A data asset: the setters are for its loader.
#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/math/vector.h"

namespace Nu::Effect {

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

private:
    engine::AnimationCurve _cameraShakeCurveX;
    engine::AnimationCurve _cameraShakeCurveY;
    engine::AnimationCurve _cameraShakeCurveZ;
    engine::Vector3 _cameraShakeWidth;
    float _cameraShakeTime = 1.0f;
    bool _forceOverwrite = false;
    bool _overwriteSameCameraShake = true;
};

}  // namespace Nu::Effect
