/*
 * Tells the event hub whether the player is standing in a trigger area. A body that enters while
 * landed is reported at once; otherwise the state becomes CheckLanding and Update polls until the
 * player lands, leaves or is no longer the stage's player.
 */
#include "stage/hazard/mizutamari.h"

#include "common/i_player_collision.h"
#include "engine/core/log.h"
#include "stage/coin/stage_object_services.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/stage_manager.h"

void Mizutamari::SetFlag(GameEventDispatcher* hub, bool in) {
    hub->SetInMizutamari(in);
    if (engine::Trace::enabled()) {
        engine::Trace::Write("gimmick", name() + (in ? " inMizutamari true" : " inMizutamari false"));
    }
}

void Mizutamari::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsPlayerBodyCollision(&other)) return;
    _player = StageManager::IsAlive() ? StageManager::Instance()->player() : nullptr;
    if (_player == nullptr) return;
    if (_player->isLanding()) {
        if (GameEventDispatcher* hub = StageObjectServices::gameEvent()) SetFlag(hub, true);
        _player = nullptr;
    } else {
        _state = State::CheckLanding;
    }
}

void Mizutamari::Update() {
    if (_state != State::CheckLanding) return;
    IStagePlayer* player = StageManager::IsAlive() ? StageManager::Instance()->player() : nullptr;
    // The stored pointer is only compared, not dereferenced. If the stage now has another player
    // or none, the check is dropped without setting the flag.
    if (player == nullptr || player != _player) {
        _state = State::None;
        _player = nullptr;
        return;
    }
    if (!player->isLanding()) return;
    if (GameEventDispatcher* hub = StageObjectServices::gameEvent()) SetFlag(hub, true);
    _state = State::None;
    _player = nullptr;
}

void Mizutamari::OnTriggerExit2D(engine::Collider2D& other) {
    if (!IsPlayerBodyCollision(&other)) return;
    // Sent even if the flag was never set. Resetting the state below also cancels a pending check,
    // which is why a jump across reports no landing.
    if (GameEventDispatcher* hub = StageObjectServices::gameEvent()) SetFlag(hub, false);
    _state = State::None;
    _player = nullptr;
}
