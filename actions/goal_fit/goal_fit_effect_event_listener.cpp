/*
 * Passes the goal animation's events on to the stage: OnCreate binds the event names to this
 * component's methods, and NotifyFinish reports the end of the sequence to the event hub, if a
 * stage and hub exist.
 */
#include "actions/goal_fit/goal_fit_effect_event_listener.h"

#include "engine/anim/animation_events.h"
#include "stage/manager/stage_manager.h"

void GoalFitEffectEventListener::OnCreate() {
    engine::AnimationEvents& events = engine::AnimationEvents::Of(gameObject());
    events.Bind("NotifyFinish", this, engine::AnimationEvents::PlainHandler([this] { NotifyFinish(); }));
    events.Bind("NotifyShowFitMsg", this, engine::AnimationEvents::PlainHandler([this] { NotifyShowFitMsg(); }));
}

void GoalFitEffectEventListener::NotifyFinish() {
    if (!StageManager::IsAlive()) return;
    if (GameEventDispatcher* hub = StageManager::Instance()->gameEvent()) hub->OnNextFinishGoalFitSequence();
}
