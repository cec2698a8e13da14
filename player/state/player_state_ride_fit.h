// PlayerStateRideFit: Pom rides a ride-fit target. Each frame the ride reads the
// input and, as every ride does, moves Pom itself; the ride decides when Pom
// leaves, to the run or to the hair-line state. The state keeps the current ride
// from the fit until it exits.
#pragma once

#include "player/state/player_state_base.h"

class IFitStatePlayer;
class IRideFitPlayerController;
class IRideFitTarget;

class PlayerStateRideFit final : public PlayerStateBase {
public:
    PlayerStateRideFit(Player& owner, IFitStatePlayer& fitPlayer, IRideFitPlayerController& controller);

    // The ride to get on; set before the state is entered.
    void SetRideFitTarget(IRideFitTarget* target) { _rideFitTarget = target; }
    // Null when Pom rides nothing.
    IRideFitTarget* rideFitTarget() const { return _rideFitTarget; }

    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;

private:
    // True when the ride's answer ends the ride (and the state was changed).
    bool Leave(int next);

    IFitStatePlayer& _fitPlayer;
    IRideFitPlayerController& _controller;
    IRideFitTarget* _rideFitTarget = nullptr;
};
