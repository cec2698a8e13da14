// GoalFitAward: the player's part of a goal fit before it enters its GoalFit
// state: one more fit in the combo, the base score of the result (centred or
// off-centre) through the new combo's rate, the get-happy event with it, and the
// figure's fit with the form, the result, the combo and the amount.
#pragma once

#include "common/goal_fit_types.h"
#include "common/player_type.h"

class FitComboManager;
class GameEventDispatcher;
class GoalFTParam;
class IGoalFTFit;

class GoalFitAward {
public:
    // The happy amount awarded. Without a tuning asset the base is 0 (logged).
    static int Apply(IGoalFTFit& goal, GoalFITResult result, PlayerType form, FitComboManager& combo,
                     const GoalFTParam* param, GameEventDispatcher* hub);
};
