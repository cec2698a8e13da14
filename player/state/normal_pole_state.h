// NormalPoleState: the line pulls Pom to a pole (to a point just left of the
// attach point), the model dances round it, and when the dance ends Pom drops
// off beside it and runs on. The auto-run is paused meanwhile.
#pragma once

#include "engine/math/vector.h"
#include "engine/rx/subscription.h"
#include "player/state/player_state_base.h"

class NormalPoleState final : public PlayerStateBase {
public:
    enum class State : int { HookShotMove = 0, GroundOn = 1, WaitGroundOff = 2 };
    static constexpr float _PoleDanceMoveDistX = 0.5f;
    static constexpr float _PoleDanceMoveDistY = -0.5f;

    explicit NormalPoleState(Player& owner) : PlayerStateBase(owner) {}

    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;

    // The model's pole dance has ended.
    void OnCompletePoleDance();
    State state() const { return _state; }

private:
    State _state = State::HookShotMove;
    engine::rx::Subscription _onCompletePoleDanceEvent;
    engine::Vector3 _pos;
};
