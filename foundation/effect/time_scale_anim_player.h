// Starts a slow motion on the TimeScaleController when its object is enabled,
// after a wait of scaled time, or each time its particle system starts.
// PlayTimeScale is bound (OnCreate) as the object's animation event "PlayTimeScale".
// In a template "_timeScaleAnimParam" names the curve's asset by resource path;
// OnCreate loads it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/fx/particle_system.h"
#include "foundation/effect/effect_particle_system.h"
#include "foundation/effect/play_type.h"
#include "foundation/effect/time_scale_anim_param.h"

namespace Nu::Effect {

class TimeScaleAnimPlayer : public engine::Component {
public:
    using PlayType = Nu::Effect::PlayType;

    struct Settings {
        float scale = 0.0f;
        float duration = 0.0f;  // real-time seconds
        TimeScaleAnimParam param;
        PlayType playType = PlayType::AutoPlay_OnEnable;
        float animWait = 0.0f;  // scaled seconds
        engine::Ref<IEffectParticleSystem> syncTarget;
    };
    // Set up before the object is enabled.
    void Setup(Settings s);

    void PlayTimeScale();

    bool needUpdate() const { return _needUpdate; }
    bool checkParticleStop() const { return _checkParticleStop; }
    float timer() const { return _timer; }

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

private:
    bool IsParticlePlaying();
    void Step(float deltaTime);

    float _scale = 0.0f;
    float _duration = 0.0f;
    TimeScaleAnimParam _timeScaleAnimParam;
    PlayType _playType = PlayType::AutoPlay_OnEnable;
    float _animWait = 0.0f;
    engine::Ref<IEffectParticleSystem> _syncTargetParticleSys;
    bool _needUpdate = false;
    bool _checkParticleStop = false;
    float _timer = 0.0f;
    std::string _timeScaleAnimParamPath;
    engine::Ref<engine::ParticleSystem> _syncTargetRef;  // as a template names it
};

}  // namespace Nu::Effect
