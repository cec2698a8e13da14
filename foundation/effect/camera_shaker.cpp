/*
 * Moves its object by curve value times width on each axis while a shake runs, and puts it back at
 * local zero when the shake ends or is stopped. Play fills the parameters and resets the clock;
 * Update advances the clock and writes the position. Whether a shake runs (_state) and whether
 * parameters are set (_hasShakeParam) are tracked apart, because Stop ends the first and keeps the
 * second.
 */
#include "foundation/effect/camera_shaker.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "foundation/effect/camera_shake_controller.h"

namespace Nu::Effect {

bool CameraShaker::Replaces(const CameraShakeParam& next, const CameraShakeParam& running) {
    engine::Vector3 n = next.cameraShakeWidth();
    engine::Vector3 r = running.cameraShakeWidth();
    // The sign only mirrors the motion, so sizes are compared.
    n = {std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)};
    r = {std::fabs(r.x), std::fabs(r.y), std::fabs(r.z)};
    if (n.x > r.x || n.y > r.y || n.z > r.z) return true;
    if (next.forceOverwrite()) return true;
    return next.overwriteSameCameraShake() && engine::Mathf::Approximately(n.x, r.x) &&
           engine::Mathf::Approximately(n.y, r.y) && engine::Mathf::Approximately(n.z, r.z);
}

void CameraShaker::Play(const CameraShakeParam& shakeParam) {
    // Only a running shake can refuse a new one; after Stop any shake is accepted, although the
    // old parameters are still set.
    if (_state == State::Busy && _hasShakeParam && !Replaces(shakeParam, _shakeParam)) return;
    _shakeParam = shakeParam;
    _hasShakeParam = true;
    _state = State::Busy;
    _elapsedTime = 0.0f;
    if (engine::Trace::enabled()) {
        const engine::Vector3 w = shakeParam.cameraShakeWidth();
        engine::Trace::Write("camera", "shake " + name() + " for " + std::to_string(shakeParam.cameraShakeTime()) +
                                           " s, width (" + std::to_string(w.x) + ", " + std::to_string(w.y) + ", " +
                                           std::to_string(w.z) + ")");
    }
}

void CameraShaker::Stop() {
    _state = State::None;
    transform().SetLocalPosition(engine::Vector3::zero());
}

void CameraShaker::Reserve(const CameraShakeParam& shakeParam) {
    // Leaves parameters that are running or kept by Stop alone. The flag stays false, so the copy
    // does not show as a set shake.
    if (!_hasShakeParam) _shakeParam = shakeParam;
}

void CameraShaker::OnCreate() {
    transform().SetLocalPosition(engine::Vector3::zero());
    CameraShakeController::RegisterShaker(this);
}

void CameraShaker::OnDestroy() { CameraShakeController::UnRegisterShaker(this); }

void CameraShaker::Update() {
    if (_state == State::None || !_hasShakeParam) return;
    _elapsedTime += world().clock().deltaTime();
    const CameraShakeParam& p = _shakeParam;
    // Tested before the division below, so a duration of 0 ends here and t stays under 1.
    if (_elapsedTime >= p.cameraShakeTime()) {
        _state = State::None;
        transform().SetLocalPosition(engine::Vector3::zero());
        _hasShakeParam = false;
        return;
    }
    // For example, 0.125 s into a 0.5 s shake gives t = 0.25; a curve value of 1 there with width
    // 2 moves the axis by 2.
    float t = _elapsedTime / p.cameraShakeTime();
    engine::Vector3 w = p.cameraShakeWidth();
    transform().SetLocalPosition({p.cameraShakeCurveX().Evaluate(t) * w.x,
                                  p.cameraShakeCurveY().Evaluate(t) * w.y,
                                  p.cameraShakeCurveZ().Evaluate(t) * w.z});
}

}  // namespace Nu::Effect
