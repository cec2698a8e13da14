// Plays camera shakes when its object is enabled, after a wait, or in step with
// a particle system. PlayCamShake is bound (OnCreate) as the object's animation
// event "PlayCamShake", with the event's int argument as the entry index. In a
// template each entry names its CameraShakeParam asset by resource path
// ("_param"); OnCreate loads them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/fx/particle_system.h"
#include "foundation/effect/camera_shake_param.h"
#include "foundation/effect/effect_particle_system.h"
#include "foundation/effect/play_type.h"

namespace Nu::Effect {

class CameraShakePlayer : public engine::Component {
public:
    using PlayType = Nu::Effect::PlayType;

    struct PlayData {
        PlayType _playType = PlayType::AutoPlay_OnEnable;
        CameraShakeParam _param;
        float _autoPlayWaitTime = 0.0f;
        engine::Ref<IEffectParticleSystem> _syncTargetParticleSys;
        bool _needUpdate = false;
        bool _checkParticleStop = false;
        float _timer = 0.0f;

        const CameraShakeParam& param() const { return _param; }
        void Serialize(engine::Archive& ar);

        std::string _paramPath;  // the asset `_param` is loaded from; empty when set in code
        engine::Ref<engine::ParticleSystem> _syncTargetRef;  // as a template names it
    };

    // Set up before the object is enabled.
    void SetPlayDatas(std::vector<PlayData> datas) { _playDatas = std::move(datas); }
    const std::vector<PlayData>& playDatas() const { return _playDatas; }
    bool needUpdate() const { return _needUpdate; }

    // Plays entry idx at once, whatever its type and state; false for a bad index.
    bool PlayCamShake(int idx);

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void Serialize(engine::Archive& ar) { ar("_playDatas", _playDatas); }

private:
    static bool IsParticlePlaying(PlayData& d);
    static bool Arm(PlayData& d);
    static bool Step(PlayData& d, float deltaTime);

    std::vector<PlayData> _playDatas;
    bool _needUpdate = false;
};

}  // namespace Nu::Effect
