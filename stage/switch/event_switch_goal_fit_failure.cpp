/*
 * Turns the first reported contact of the player's body into one goal-fit failure event, built
 * from the serialized kind and jump point.
 */
#include "stage/switch/event_switch_goal_fit_failure.h"

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "common/i_player_collision.h"
#include "stage/coin/stage_object_services.h"

void EventSwitchGoalFitFailure::Serialize(engine::Archive& ar) {
    ar("_failureType", _failureType);
    ar("_autoJumpPoint", _autoJumpPoint);
}

void EventSwitchGoalFitFailure::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!_enable || !IsPlayerBodyCollision(&other)) return;
    GameEventDispatcher* hub = StageObjectServices::gameEvent();
    // Returning here leaves _enable true, so a later entry can still report once a hub exists.
    if (hub == nullptr) {
        engine::Log::Dev("EventSwitchGoalFitFailure '" + name() + "': no stage event hub; the failure is not reported");
        return;
    }
    const engine::GameObject* point = _autoJumpPoint.Get();
    if (point == nullptr) {
        engine::Log::Dev("EventSwitchGoalFitFailure '" + name() + "': no auto-jump point; its own x is used");
    }
    GameEventDispatcher::GaolFitFailureEventData data;
    data.type = _failureType;
    // With the switch at x 14 and the point at 17 this sends 17; without a point it sends 14.
    data.autoJumpPosX = point != nullptr ? point->transform().position().x : transform().position().x;
    hub->OnNextGoalFitFailure(data);
    _enable = false;
}
