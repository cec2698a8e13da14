// The one-current-state machine used by the stage, the player, the camera, the
// boss, the balloon ride and the minigames. It keeps no history and no queue.
#pragma once

#include "engine/core/log.h"

class IState {
public:
    virtual ~IState() = default;
    virtual void OnEntry() = 0;
    virtual void OnExit() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnFixedUpdate() = 0;
};

// T is IState or a state type derived from it. The machine does not own its states.
template <class T = IState>
class StateMachine {
public:
    // Leaves the current state (if any), makes newState current, then enters it.
    // The current state changes before OnEntry runs, so a state that calls Entry
    // from its own OnEntry passes on at once; the machine ends in the last one.
    void Entry(T* newState) {
        if (newState == nullptr) {
            engine::Log::Dev("StateMachine::Entry: no state given; use Exit to leave the machine");
            return;
        }
        if (_state != nullptr) _state->OnExit();
        _state = newState;
        newState->OnEntry();
    }
    void Update() {
        if (_state != nullptr) _state->OnUpdate();
    }
    void FixedUpdate() {
        if (_state != nullptr) _state->OnFixedUpdate();
    }
    void Exit() {
        if (_state == nullptr) return;
        T* old = _state;
        _state = nullptr;
        old->OnExit();
    }
    bool existState() const { return _state != nullptr; }
    T* state() const { return _state; }

private:
    T* _state = nullptr;
};
