// IFitStatePlayer: what the ride-fit, goal-fit and fit-failure states need from
// the player beyond its public members. The player implements it.
#pragma once

#include "common/goal_fit_types.h"
#include "stage/event/game_event_dispatcher.h"

class IGoalFTFit;

class IFitStatePlayer {
public:
    virtual ~IFitStatePlayer() = default;

    // The landed flag while a ride moves Pom.
    virtual void SetIsLanding(bool isLanding) = 0;
    // The goal-fit failure being played out.
    virtual const GameEventDispatcher::GaolFitFailureEventData& goalFitFailureEventData() const = 0;
    // Completes a fit onto the goal figure (award, figure's fit, GoalFit state).
    virtual void OnGoalFit(IGoalFTFit* goalFT, GoalFITResult result) = 0;
};
