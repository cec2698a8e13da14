/*
 * Decides when to start a slow motion and hands the curve, scale and duration to
 * TimeScaleController. OnEnable arms the player and Update feeds scaled frame time to Step, which
 * counts the wait down and fires. In particle-sync mode Step then watches for the system to stop
 * and arms the player again.
 */
#include "foundation/effect/time_scale_anim_player.h"

#include "engine/anim/animation_events.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/effect/particle_system_adapter.h"
#include "foundation/effect/time_scale_controller.h"

namespace Nu::Effect {

void TimeScaleAnimPlayer::Serialize(engine::Archive& ar) {
    ar("_scale", _scale);
    ar("_duration", _duration);
    ar("_timeScaleAnimParam", _timeScaleAnimParamPath);
    ar("_playType", _playType);
    ar("_animWait", _animWait);
    ar("_syncTargetParticleSys", _syncTargetRef);
}

void TimeScaleAnimPlayer::OnCreate() {
    if (!_timeScaleAnimParamPath.empty()) {
        if (const auto* param = engine::Resources::Load<TimeScaleAnimParam>(_timeScaleAnimParamPath)) {
            // The asset is copied, so the player holds its own curve; after a failed load it keeps
            // the one it had.
            _timeScaleAnimParam = *param;
        } else {
            engine::Log::Dev("TimeScaleAnimPlayer '" + name() + "': no slow-motion curve at " + _timeScaleAnimParamPath);
        }
    }
    engine::AnimationEvents::Of(gameObject()).Bind("PlayTimeScale", this, [this] { PlayTimeScale(); });
}

void TimeScaleAnimPlayer::Setup(Settings s) {
    _scale = s.scale;
    _duration = s.duration;
    _timeScaleAnimParam = std::move(s.param);
    _playType = s.playType;
    _animWait = s.animWait;
    _syncTargetParticleSys = s.syncTarget;
}

bool TimeScaleAnimPlayer::IsParticlePlaying() {
    // A system a template named (its reference is set after OnCreate).
    if (engine::ParticleSystem* named = _syncTargetRef.Get()) {
        _syncTargetParticleSys = engine::Ref<IEffectParticleSystem>(&ParticleSystemAdapter::Of(*named));
        // Clearing the template reference makes this conversion happen once; later calls use the
        // stored adapter.
        _syncTargetRef.Reset();
    }
    IEffectParticleSystem* ps = _syncTargetParticleSys.Get();
    return ps != nullptr && ps->isPlaying();
}

void TimeScaleAnimPlayer::PlayTimeScale() {
    if (TimeScaleController* c = TimeScaleController::Instance())
        c->Play(_timeScaleAnimParam, _scale, _duration);
}

void TimeScaleAnimPlayer::OnEnable() {
    _needUpdate = _playType != PlayType::Manual;
    _timer = _animWait;
    _checkParticleStop = false;
    // A zero step lets a player without a wait fire during the enable itself.
    Step(0.0f);
}

void TimeScaleAnimPlayer::Update() { Step(world().clock().deltaTime()); }

void TimeScaleAnimPlayer::Step(float deltaTime) {
    // At most one re-arm per step: after it the timer only counts again with a
    // playing system, which a stopped one is not.
    for (int pass = 0; pass < 2; ++pass) {
        // In sync mode the wait stands still while the system is not playing and keeps what is
        // left of it.
        if (_needUpdate && (_playType != PlayType::AutoPlay_SyncParticle || IsParticlePlaying())) {
            _timer -= deltaTime;
            if (_timer <= 0.0f) {
                PlayTimeScale();
                _checkParticleStop = _playType == PlayType::AutoPlay_SyncParticle;
                _needUpdate = false;
            }
        }
        if (!_checkParticleStop || IsParticlePlaying()) return;
        _needUpdate = _playType != PlayType::Manual;
        _timer = _animWait;
        _checkParticleStop = false;
        // This frame's time is already spent and must not be charged to the new wait.
        deltaTime = 0.0f;
    }
}

}  // namespace Nu::Effect
