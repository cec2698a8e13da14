/*
 * Asks the stage's player object, not the collider that entered, for its IRideFitPlayer and
 * requests a Release cancel; without either one the contact does nothing.
 */
#include "stage/switch/event_switch_cancel_ride_fit.h"

#include "common/i_ride_fit_player.h"
#include "stage/coin/stage_object_services.h"
#include "common/i_player_collision.h"

void EventSwitchCancelRideFit::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsPlayerBodyCollision(&other)) return;
    engine::GameObject* o = StageObjectServices::playerObject();
    if (IRideFitPlayer* player = o != nullptr ? o->GetComponent<IRideFitPlayer>() : nullptr) {
        player->TryCancelRideFit(RideFitCancelType::Release);
    }
}
