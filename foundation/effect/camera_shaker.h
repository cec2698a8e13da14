// Shakes its own object by its local position (so it sits under the camera or
// rig it shakes) along a CameraShakeParam, on scaled time: a pause freezes it.
// Registers itself with CameraShakeController while it exists.
#pragma once

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "foundation/effect/camera_shake_param.h"

namespace Nu::Effect {

class CameraShaker : public engine::Component {
public:
    enum class State { None = 0, Busy = 1 };

    // Starts the shake, or applies the replacement rule when one runs: the new one
    // wins when wider on any axis, else when it forces, else when it allows
    // replacing an equal one and the widths are approximately equal.
    void Play(const CameraShakeParam& shakeParam);
    // Back to rest; the last parameters stay set.
    void Stop();
    // Makes room for `shakeParam`'s curves while idle, so playing it later copies
    // them without allocating.
    void Reserve(const CameraShakeParam& shakeParam);

    bool isBusy() const { return _state == State::Busy; }
    State state() const { return _state; }
    float elapsedTime() const { return _elapsedTime; }
    // Null when no shake is set.
    const CameraShakeParam* shakeParam() const { return _hasShakeParam ? &_shakeParam : nullptr; }

    // Whether `next` replaces `running` (the rule Play applies while busy).
    static bool Replaces(const CameraShakeParam& next, const CameraShakeParam& running);

    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Archive&) {}  // nothing is set on the object

private:
    // Assigned in place, so its curves keep their room between shakes.
    CameraShakeParam _shakeParam;
    bool _hasShakeParam = false;
    State _state = State::None;
    float _elapsedTime = 0.0f;
};

}  // namespace Nu::Effect
