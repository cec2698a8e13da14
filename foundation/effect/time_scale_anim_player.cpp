#include "foundation/effect/time_scale_anim_player.h"

#include "engine/anim/animation_events.h"
#include "engine/core/world.h"
#include "foundation/effect/time_scale_controller.h"

namespace Nu::Effect {

void TimeScaleAnimPlayer::OnCreate() {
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

bool TimeScaleAnimPlayer::IsParticlePlaying() const {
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
    Step(0.0f);
}

void TimeScaleAnimPlayer::Update() { Step(world().clock().deltaTime()); }

void TimeScaleAnimPlayer::Step(float deltaTime) {
    // At most one re-arm per step: after it the timer only counts again with a
    // playing system, which a stopped one is not.
    for (int pass = 0; pass < 2; ++pass) {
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
        deltaTime = 0.0f;
    }
}

}  // namespace Nu::Effect
