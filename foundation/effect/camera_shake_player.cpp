#include "foundation/effect/camera_shake_player.h"

#include <string>

#include "engine/anim/animation_events.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/effect/camera_shake_controller.h"

namespace Nu::Effect {

void CameraShakePlayer::OnCreate() {
    engine::AnimationEvents::Of(gameObject())
        .Bind("PlayCamShake", this, [this](const engine::AnimationEventArg& e) { PlayCamShake(e.intArg); });
}

bool CameraShakePlayer::IsParticlePlaying(const PlayData& d) {
    IEffectParticleSystem* ps = d._syncTargetParticleSys.Get();
    return ps != nullptr && ps->isPlaying();
}

bool CameraShakePlayer::Arm(PlayData& d) {
    d._timer = d._autoPlayWaitTime;
    d._checkParticleStop = false;
    switch (d._playType) {
        case PlayType::AutoPlay_OnEnable: d._needUpdate = d._autoPlayWaitTime > 0.0f; break;
        case PlayType::AutoPlay_SyncParticle:
            d._needUpdate = d._autoPlayWaitTime > 0.0f || !IsParticlePlaying(d);
            break;
        case PlayType::Manual: d._needUpdate = false; break;
    }
    if (!d._needUpdate) {
        // Manual entries land here too: each enable plays them once.
        CameraShakeController::Play(d._param);
        d._checkParticleStop = d._playType == PlayType::AutoPlay_SyncParticle;
    }
    return d._needUpdate;
}

bool CameraShakePlayer::Step(PlayData& d, float deltaTime) {
    if (d._checkParticleStop) {
        if (!IsParticlePlaying(d)) Arm(d);
        return true;
    }
    if (!d._needUpdate) return false;
    bool counting = d._playType != PlayType::AutoPlay_SyncParticle || IsParticlePlaying(d);
    if (counting && d._timer >= 0.0f) {
        d._timer -= deltaTime;
        if (d._timer <= 0.0f) {
            CameraShakeController::Play(d._param);
            d._checkParticleStop = d._needUpdate = d._playType == PlayType::AutoPlay_SyncParticle;
        }
    }
    return d._needUpdate;
}

void CameraShakePlayer::OnEnable() {
    bool any = false;
    for (PlayData& d : _playDatas) any = Arm(d) || any;
    _needUpdate = any;
}

void CameraShakePlayer::Update() {
    if (!_needUpdate) return;
    float dt = world().clock().deltaTime();
    bool any = false;
    for (PlayData& d : _playDatas) any = Step(d, dt) || any;
    _needUpdate = any;
}

bool CameraShakePlayer::PlayCamShake(int idx) {
    if (idx < 0 || idx >= static_cast<int>(_playDatas.size())) {
        engine::Log::Dev("CameraShakePlayer '" + name() + "': no shake entry " + std::to_string(idx));
        return false;
    }
    CameraShakeController::Play(_playDatas[static_cast<std::size_t>(idx)]._param);
    return true;
}

}  // namespace Nu::Effect
