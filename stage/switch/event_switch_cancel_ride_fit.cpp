#include "stage/switch/event_switch_cancel_ride_fit.h"

#include "common/i_ride_fit_player.h"
#include "actions/ride/ride_fit_judge.h"
#include "common/i_player_collision.h"

void EventSwitchCancelRideFit::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsPlayerBodyCollision(&other)) return;
    if (IRideFitPlayer* player = RideFitJudge::StagePlayer()) player->TryCancelRideFit(RideFitCancelType::Release);
}
