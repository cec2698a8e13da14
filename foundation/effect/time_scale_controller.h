// Drives the clock's slow-motion source along a curve in real time. It never
// touches the pause source, so a slow motion cannot un-pause the game; while
// paused the effective time scale stays 0 and the curve still runs its course.
// The slow motion is cleared at the curve's end and when the controller is
// destroyed while busy.
#pragma once

#include <optional>

#include "engine/core/serialization.h"
#include "foundation/effect/time_scale_anim_param.h"
#include "foundation/singleton_as_component.h"

namespace Nu::Effect {

class TimeScaleController : public SingletonAsComponent<TimeScaleController> {
public:
    // Restarts at once, replacing a running curve.
    void Play(const TimeScaleAnimParam& param, float scale, float duration);

    bool isBusy() const { return _isBusy; }
    float elapsedTimeUnScaled() const { return _elapsedTimeUnScaled; }
    // The slow-motion value of a curve sample: never below 0, no upper bound.
    static float TimeScaleFor(float curveValue, float scale);

    void Update() override;
    void Serialize(engine::Archive&) {}  // nothing is set on the object

protected:
    void OnDestroySingleton() override;

private:
    bool _isBusy = false;
    float _scale = 0.0f;
    float _duration = 0.0f;
    float _elapsedTimeUnScaled = 0.0f;
    std::optional<TimeScaleAnimParam> _param;
};

}  // namespace Nu::Effect
