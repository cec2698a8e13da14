/*
 * Runs the fire down as a chain of WaitLanding, Down, FadeOutWait and None, where a landed entry
 * skips the first step. BeginDown is shared by the landed entry and the later landing, and
 * OnCompleteDown starts the countdown that OnUpdate finishes.
 */
#include "player/state/down_fire_state.h"

#include "engine/core/world.h"
#include "player/player.h"
#include "player/presentation/pom_controller.h"
#include "player/state/i_player_state_effects.h"

DownFireState::DownFireState(Player& owner, IPlayerStateEffects* effects)
    : PlayerStateBase(owner), _effects(effects) {}

void DownFireState::OnEntry() {
    const bool landed = _owner.isLanding();
    // The run is held only on the ground; in the air it stays unpaused so that the fall started
    // below can go on.
    _owner.SetSystemMovePause(landed);
    _timer = 0.0f;
    PomController* pc = _owner.pomController();
    if (pc != nullptr) {
        // Subscribed before BeginDown can start the animation, so its completion cannot be missed.
        _downEventDisposer = pc->onCompleteDown().Subscribe([this](engine::rx::Unit) { OnCompleteDown(); });
    }
    if (landed) {
        BeginDown();
        return;
    }
    if (PlayerMove* move = _owner.playerMove()) move->OnDamageDownFallingStart();
    _state = State::WaitLanding;
    if (pc != nullptr) pc->PanicOn();
}

void DownFireState::BeginDown() {
    _state = State::Down;
    PomController* pc = _owner.pomController();
    if (pc == nullptr) {
        // Without a model no down animation completes: the fade-out wait starts at once.
        OnCompleteDown();
        return;
    }
    pc->DownOn(PomController::DownType::Fire);
}

void DownFireState::OnCompleteDown() {
    const PomDefaultParamObj* param = _owner.defaultParam();
    // Without parameters the wait is 0 and the next update raises the game over.
    _timer = param != nullptr ? param->fireDownTime() : 0.0f;
    if (_effects != nullptr) _effects->SetVisibleTakibiFireEffect(false);
    _state = State::FadeOutWait;
}

void DownFireState::OnUpdate() {
    switch (_state) {
        case State::WaitLanding:
            if (_owner.isLanding()) BeginDown();
            break;
        case State::FadeOutWait:
            _timer -= _owner.world().clock().deltaTime();
            if (_timer > 0.0f) break;
            // Leaving FadeOutWait before the event is what keeps the game over from being raised
            // again.
            _state = State::None;
            if (GameEventDispatcher* hub = _owner.gameEvent()) hub->OnNextGameOver();
            break;
        default:
            break;
    }
}

void DownFireState::OnExit() { _downEventDisposer.Dispose(); }
