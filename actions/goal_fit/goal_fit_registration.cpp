/*
 * Ties the type names used in asset files to the goal figure's component classes, plus the
 * evaluator that rides use for their triggers. It has to run before a template naming one of these
 * types is instantiated.
 */
#include "actions/goal_fit/goal_fit_registration.h"

#include "actions/ride/ride_fit_evaluator.h"
#include "actions/goal_fit/goal_fit_effect_event_listener.h"
#include "actions/goal_fit/goal_ft_cam_move_event_switch.h"
#include "actions/goal_fit/goal_ft_locator.h"
#include "actions/goal_fit/goal_ft_simple.h"
#include "actions/goal_fit/pom_goal_fit_form.h"
#include "engine/core/component_registry.h"

void RegisterGoalFitComponents(engine::ComponentRegistry& registry) {
    registry.Register<RideFitEvaluator>("RideFitEvaluator");
    registry.Register<GoalFTSimple>("GoalFTSimple");
    registry.Register<GoalFTLocator>("GoalFTLocator");
    registry.Register<GoalFTCamMoveEventSwitch>("GoalFTCamMoveEventSwitch");
    registry.Register<GoalFitEffectEventListener>("GoalFitEffectEventListener");
    registry.Register<PomGoalFitForm>("PomGoalFitForm");
}
