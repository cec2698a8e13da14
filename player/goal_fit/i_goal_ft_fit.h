// The goal figure as the player sees it: the fit, the hit failure and the two
// landing points of the failure jumps. The stage's side (goalPosX) is IGoalFT.
#pragma once

#include "common/goal_fit_types.h"
#include "engine/math/vector.h"
#include "common/player_type.h"
#include "stage/manager/i_goal_ft.h"

class IGoalFTFit : public IGoalFT {
public:
    // The character has fitted; happy is the amount already awarded.
    virtual void OnFit(PlayerType form, GoalFITResult result, int combo, int happy) = 0;
    // The character ran into the figure.
    virtual void OnHitFailure() = 0;
    // False once fitted.
    virtual bool isHitEnable() const = 0;
    // Landing point of the jump after a hit failure.
    virtual engine::Vector3 autoJumpTrgLeft() const = 0;
    // Landing point of the jump after a passing failure.
    virtual engine::Vector3 autoJumpTrgRight() const = 0;
    virtual GoalFTType goalFTType() const = 0;

    // The stage's goal as a fit target (outside a stage scene, the world's figure);
    // null when there is none.
    static IGoalFTFit* Current();
};
