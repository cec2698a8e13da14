/*
 * Reports trigger contacts to the event hub as hint-area entry and exit, each with this area's
 * _param.
 */
#include "stage/camera/game_camera_hint_area.h"

#include "engine/core/serialization.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/stage_manager.h"

void GameCameraHintArea::Serialize(engine::Archive& ar) {
    ar("_param", _param);
    ar("_enable", _enable);
}

GameEventDispatcher* GameCameraHintArea::hub() const {
    if (_gameEvent != nullptr) return _gameEvent;
    return StageManager::IsAlive() ? StageManager::Instance()->gameEvent() : nullptr;
}

void GameCameraHintArea::OnTriggerEnter2D(engine::Collider2D&) {
    if (!_enable) return;
    if (GameEventDispatcher* h = hub()) h->OnNextEnterCamHintArea(_param);
}

void GameCameraHintArea::OnTriggerExit2D(engine::Collider2D&) {
    if (!_enable) return;
    // Cleared even when no hub is found. Until Relocate sets it again, both callbacks return at
    // once.
    _enable = false;
    if (GameEventDispatcher* h = hub()) h->OnNextExitCamHintArea(_param);
}

void GameCameraHintArea::Relocate() { _enable = true; }
