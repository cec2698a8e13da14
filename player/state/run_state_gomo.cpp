/*
 * Turns a downward flick into a change to the Zutsuki state, provided Pom is in a jump; the flick
 * subscription is made on entry and dropped on exit.
 */
#include "player/state/run_state_gomo.h"

#include "player/input/player_input.h"
#include "player/player.h"

void RunStateGomo::OnEntry() {
    RunStateBase::OnEntry();
    if (PlayerInput* input = _owner.playerInput()) {
        _onDownFlick = input->onDownFlick().Subscribe([this](engine::rx::Unit) { StartZutsuki(); });
    }
}

void RunStateGomo::StartZutsuki() {
    const PlayerMove* move = _owner.playerMove();
    if (move != nullptr && move->isJumping()) _owner.ChangeState(Player::OwnerState::Zutsuki);
}

void RunStateGomo::OnExit() {
    RunStateBase::OnExit();
    _onDownFlick.Dispose();
}
