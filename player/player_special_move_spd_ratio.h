// The run ratio the rest of the world reads while a special move (cannon ride,
// spinning pole) carries the player: the nominal ground ratio while active, held
// after deactivation until the real ratio has come within the threshold, then
// the real ratio again.
#pragma once

class PlayerSpecialMoveSpdRatio {
public:
    enum class State : int { Active = 0, ToInActive = 1, InActive = 2 };

    explicit PlayerSpecialMoveSpdRatio(float toInactiveThrethold) : _toInactiveThrethold(toInactiveThrethold) {}

    void Activate() { _state = State::Active; }
    void Deactivate() { _state = State::ToInActive; }
    // Once per frame: the nominal ground ratio and the real (non-negative) one.
    void Update(float landingMoveSpdRatio, float normalMoveSpdRatio);

    float spdRatio() const { return _spdRatio; }
    State state() const { return _state; }

private:
    float _spdRatio = 0.0f;
    State _state = State::InActive;
    float _toInactiveThrethold;
};
