// GoalFitState: Pom has fitted onto the goal figure. The figure shows Pom's wig
// from now on; the state is final (the stage moves on to its result).
#pragma once

#include "player/state/player_state_base.h"

class PlayerPresentation;

class GoalFitState final : public PlayerStateBase {
public:
    GoalFitState(Player& owner, const PlayerPresentation& presentation);
    void OnEntry() override;
    void OnExit() override {}
    void OnUpdate() override {}

private:
    const PlayerPresentation& _presentation;
};
