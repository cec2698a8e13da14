/*
 * Turns a list of shake entries into calls to CameraShakeController::Play. OnCreate loads the
 * parameters and binds the animation event, OnEnable arms the entries, and Update steps them until
 * none needs more work. An entry tied to a particle system cycles between waiting for the system
 * to play, counting down, shaking, and waiting for it to stop.
 */
#include "foundation/effect/camera_shake_player.h"

#include <string>

#include "engine/anim/animation_events.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/effect/camera_shake_controller.h"
#include "foundation/effect/particle_system_adapter.h"

namespace Nu::Effect {

// The "_param" key holds a path, not the parameters, and the particle system is read into
// _syncTargetRef for IsParticlePlaying to convert later.
void CameraShakePlayer::PlayData::Serialize(engine::Archive& ar) {
    ar("_playType", _playType);
    ar("_param", _paramPath);
    ar("_autoPlayWaitTime", _autoPlayWaitTime);
    ar("_syncTargetParticleSys", _syncTargetRef);
}

void CameraShakePlayer::OnCreate() {
    for (PlayData& d : _playDatas) {
        // An empty path keeps the parameters set in code.
        if (d._paramPath.empty()) continue;
        if (const auto* param = engine::Resources::Load<CameraShakeParam>(d._paramPath)) {
            d._param = *param;
            CameraShakeController::Reserve(d._param);
        } else {
            engine::Log::Dev("CameraShakePlayer '" + name() + "': no shake parameters at " + d._paramPath);
        }
    }
    engine::AnimationEvents::Of(gameObject())
        .Bind("PlayCamShake", this, [this](const engine::AnimationEventArg& e) { PlayCamShake(e.intArg); });
}

bool CameraShakePlayer::IsParticlePlaying(PlayData& d) {
    // A system a template named (its reference is set after OnCreate).
    if (engine::ParticleSystem* named = d._syncTargetRef.Get()) {
        d._syncTargetParticleSys = engine::Ref<IEffectParticleSystem>(&ParticleSystemAdapter::Of(*named));
        // Cleared so the conversion happens once.
        d._syncTargetRef.Reset();
    }
    IEffectParticleSystem* ps = d._syncTargetParticleSys.Get();
    // No target counts as not playing, so a synced entry without one keeps waiting.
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
        // The system has stopped, so Arm resets the timer and clears the stop check, ready for the
        // next start.
        if (!IsParticlePlaying(d)) Arm(d);
        return true;
    }
    if (!d._needUpdate) return false;
    bool counting = d._playType != PlayType::AutoPlay_SyncParticle || IsParticlePlaying(d);
    if (counting && d._timer >= 0.0f) {
        d._timer -= deltaTime;
        if (d._timer <= 0.0f) {
            CameraShakeController::Play(d._param);
            // A synced entry keeps both flags and now watches for the stop; an OnEnable entry
            // clears both and is done.
            d._checkParticleStop = d._needUpdate = d._playType == PlayType::AutoPlay_SyncParticle;
        }
    }
    return d._needUpdate;
}

void CameraShakePlayer::OnEnable() {
    bool any = false;
    // Arm stands left of the || so that short-circuiting cannot skip later entries; Update relies
    // on the same order.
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
    // The entry's timer and flags are untouched, so a pending automatic play still comes.
    CameraShakeController::Play(_playDatas[static_cast<std::size_t>(idx)]._param);
    return true;
}

}  // namespace Nu::Effect
