/*
 * Scores a goal fit and tells the figure about it. The combo is raised first because the rate
 * depends on it, and the event, the figure and the caller all get the same rounded amount.
 */
#include "player/goal_fit/goal_fit_award.h"

#include "player/fit/fit_combo_manager.h"
#include "player/goal_fit/goal_ft_param.h"
#include "player/goal_fit/i_goal_ft_fit.h"
#include "engine/core/log.h"
#include "stage/event/game_event_dispatcher.h"

int GoalFitAward::Apply(IGoalFTFit& goal, GoalFITResult result, PlayerType form, FitComboManager& combo,
                        const GoalFTParam* param, GameEventDispatcher* hub) {
    combo.AddCombo();
    int base = 0;
    if (param != nullptr) {
        base = result == GoalFITResult::Just ? param->justFitScore() : param->zureFitScore();
    } else {
        // Only the score is lost: the combo has already risen, and the event and OnFit still
        // follow with 0.
        engine::Log::Dev("GoalFitAward: no goal-fit tuning; the fit scores 0");
    }
    const int happy = combo.ApplyComboHappyRate(base);
    if (hub != nullptr) hub->OnNextGetHappy(happy);
    goal.OnFit(form, result, combo.curComboNum(), happy);
    return happy;
}
