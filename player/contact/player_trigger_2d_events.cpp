/*
 * Turns 2D trigger callbacks into events without data, each behind the same body test, so a
 * subscriber learns of the contact but not of the collider.
 */
#include "player/contact/player_trigger_2d_events.h"

#include "common/i_player_collision.h"

void PlayerTrigger2DEvents::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsPlayerBodyCollision(&other)) _onTriggerEnter2D.OnNext();
}

void PlayerTrigger2DEvents::OnTriggerStay2D(engine::Collider2D& other) {
    if (IsPlayerBodyCollision(&other)) _onTriggerStay2D.OnNext();
}

void PlayerTrigger2DEvents::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsPlayerBodyCollision(&other)) _onTriggerExit2D.OnNext();
}
