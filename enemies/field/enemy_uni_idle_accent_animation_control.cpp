/*
 * Cycles between a countdown and a wait: when the time in Idle runs out it plays the accent, then
 * holds until the animator reports "Idle" again and draws a new random interval. Start has to come
 * first, since it supplies the animator and the limits.
 */
#include "enemies/field/enemy_uni_idle_accent_animation_control.h"

#include "engine/core/world.h"

float EnemyUniIdleAccentAnimationControl::DrawTime() const {
    engine::Animator* a = _targetAnimator.Get();
    if (a == nullptr) return _intervalTimeMin;
    return a->world().random().Range(_intervalTimeMin, _intervalTimeMax);
}

void EnemyUniIdleAccentAnimationControl::Start(engine::Animator* target, float intervalTimeMin, float intervalTimeMax) {
    _targetAnimator = target;
    _intervalTimeMin = intervalTimeMin;
    _intervalTimeMax = intervalTimeMax;
    _time = DrawTime();
    _state = State::Idle;
}

void EnemyUniIdleAccentAnimationControl::Update(float deltaTime) {
    engine::Animator* a = _targetAnimator.Get();
    switch (_state) {
        case State::Idle:
            _time -= deltaTime;
            if (_time <= 0.0f) {
                if (a != nullptr) a->Play("IdleAccent");
                _state = State::WaitTransitionIdle;
            }
            break;
        case State::WaitTransitionIdle:
            // Without an animator this test cannot pass, so after one countdown the control stays
            // in this state.
            if (a != nullptr && a->GetCurrentStateName(0) == "Idle") {
                _time = DrawTime();
                _state = State::Idle;
            }
            break;
        default: break;
    }
}
