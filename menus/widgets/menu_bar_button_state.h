// One bar button's visibility through its animation state machine's integer
// "StateID" (0 hidden, 1 shown). Made hidden; a request equal to the state held
// sets no parameter.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/object.h"

class MenuBarButtonState {
public:
    enum class State : int { Off = 0, On = 1 };

    MenuBarButtonState() = default;
    explicit MenuBarButtonState(engine::Ref<engine::Animator> animator) : _animator(std::move(animator)) {
        TryChangeStateId(State::Off);
    }

    void TryChangeStateId(State state) {
        if (state == _state) return;
        if (engine::Animator* a = _animator.Get()) a->SetInteger("StateID", static_cast<int>(state));
        _state = state;
    }
    void Set(bool on) { TryChangeStateId(on ? State::On : State::Off); }
    State state() const { return _state; }

private:
    State _state = State::On;
    engine::Ref<engine::Animator> _animator;
};
