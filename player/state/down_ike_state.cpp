/*
 * Slows the run by writing PlayerMove's speed ratios every update, next to a countdown to the game
 * over. The two clocks are independent, and the ratios are still written after the game over has
 * been raised.
 */
#include "player/state/down_ike_state.h"

#include <algorithm>

#include "engine/core/world.h"
#include "player/player.h"
#include "player/presentation/pom_controller.h"

DownIkeState::DownIkeState(Player& owner) : PlayerStateBase(owner) {}

void DownIkeState::OnEntry() {
    const PomDefaultParamObj* param = _owner.defaultParam();
    _timer = param != nullptr ? param->narakuDownTime() : 0.0f;
    _gameOverRaised = false;
    if (PomController* pc = _owner.pomController()) pc->DownOn(PomController::DownType::Water);
    if (PlayerMove* move = _owner.playerMove()) {
        _onEntrySpdRatioX = move->spdRatioX();
        _onEntrySpdRatioY = move->spdRatioY();
    }
    _elapsedTime = 0.0f;
}

void DownIkeState::OnUpdate() {
    const float dt = _owner.world().clock().deltaTime();
    _timer -= dt;
    const PomDefaultParamObj* param = _owner.defaultParam();
    if (PlayerMove* move = _owner.playerMove(); move != nullptr && param != nullptr) {
        const float stop = param->ikeMoveStopTime();
        // With a stop time of 2 s, 0.5 s gives t = 0.25, so a ratio of 1.0 heading for 0.2 becomes
        // 0.8. A stop time of 0 skips the division and takes the minimum at once.
        const float t = stop > 0.0f ? std::clamp(_elapsedTime / stop, 0.0f, 1.0f) : 1.0f;
        const float min = param->ikeMoveSpdRatioMin();
        move->set_spdRatioX(_onEntrySpdRatioX + (min - _onEntrySpdRatioX) * t);
        move->set_spdRatioY(_onEntrySpdRatioY + (min - _onEntrySpdRatioY) * t);
    }
    // Advanced after its use, so the first update starts from the entry ratios.
    _elapsedTime += dt;
    if (_timer > 0.0f || _gameOverRaised) return;
    _gameOverRaised = true;
    if (GameEventDispatcher* hub = _owner.gameEvent()) hub->OnNextGameOver();
}
