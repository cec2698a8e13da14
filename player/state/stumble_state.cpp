#include "player/state/stumble_state.h"

#include "player/player.h"
#include "player/presentation/pom_controller.h"

StumbleState::StumbleState(Player& owner) : PlayerStateBase(owner) {}

void StumbleState::OnEntry() {
    _owner.SetSystemMovePause(true);
    _completePending = false;
    PomController* pc = _owner.pomController();
    if (pc == nullptr) {
        _completePending = true;
        return;
    }
    pc->StartFitCrash();
    _onCompleteFitCrashDisposer = pc->onCompleteFitCrash().Subscribe([this](engine::rx::Unit) { OnCompleteFitCrash(); });
}

void StumbleState::OnUpdate() {
    if (!_completePending) return;
    _completePending = false;
    OnCompleteFitCrash();
}

void StumbleState::OnCompleteFitCrash() {
    _owner.SetSystemMovePause(false);
    _owner.ChangeState(Player::OwnerState::Normal);
}

void StumbleState::OnExit() { _onCompleteFitCrashDisposer.Dispose(); }
