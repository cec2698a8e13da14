// Plays an urchin's "IdleAccent" now and then while it idles: after a random
// interval, and again once its animation is back in "Idle".
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/object.h"

class EnemyUniIdleAccentAnimationControl {
public:
    enum class State : int { Stop = 0, Idle = 1, WaitTransitionIdle = 2, Num = 3, Invalid = 3 };

    void Start(engine::Animator* target, float intervalTimeMin, float intervalTimeMax);
    void Update(float deltaTime);
    void Stop() { _state = State::Stop; }
    void ChangeWaitTransitionIdle() { _state = State::WaitTransitionIdle; }
    void OnAttack(bool playerDown) { _state = playerDown ? State::Stop : State::WaitTransitionIdle; }
    void SetState(State state) { _state = state; }

    State state() const { return _state; }
    float time() const { return _time; }

private:
    float DrawTime() const;

    State _state = State::Stop;
    float _time = 0.0f;
    engine::Ref<engine::Animator> _targetAnimator;
    float _intervalTimeMin = 0.0f;
    float _intervalTimeMax = 0.0f;
};
