/*
 * When a collider enters the trigger, sends the stage's event hub the position of _camTrgPos, or
 * the trigger's own position if that is unset; without a stage manager or hub it does nothing.
 */
#include "actions/goal_fit/goal_ft_cam_move_event_switch.h"

#include "engine/core/serialization.h"
#include "stage/manager/stage_manager.h"

void GoalFTCamMoveEventSwitch::Serialize(engine::Archive& ar) { ar("_camTrgPos", _camTrgPos); }

void GoalFTCamMoveEventSwitch::OnTriggerEnter2D(engine::Collider2D&) {
    if (!StageManager::IsAlive()) return;
    GameEventDispatcher* hub = StageManager::Instance()->gameEvent();
    if (hub == nullptr) return;
    engine::GameObject* at = _camTrgPos.Get();
    hub->OnNextCamMoveToGoalFit(at != nullptr ? at->transform().position() : transform().position());
}
