/*
 * Turns each entry of the player's body into a Naraku down on the stage's hub. No fired flag is
 * kept, so a second entry is sent again.
 */
#include "stage/switch/event_switch_game_over.h"

#include "engine/core/log.h"
#include "common/i_player_collision.h"
#include "stage/coin/stage_object_services.h"
#include "stage/event/game_event_dispatcher.h"

void EventSwitchGameOver::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsPlayerBodyCollision(&other)) return;
    if (GameEventDispatcher* hub = StageObjectServices::gameEvent()) {
        hub->OnNextDownPlayer(GameEventDispatcher::DownType::Naraku);
    } else {
        engine::Log::Dev("EventSwitchGameOver '" + name() + "': no stage event hub; the fall is not reported");
    }
}
