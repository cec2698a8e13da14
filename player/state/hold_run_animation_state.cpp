/*
 * Pauses Pom's movement and passes the animation's end on to OnAnimationEnd; without a model the
 * end waits for OnUpdate, so the state is not left from inside its own OnEntry.
 */
#include "player/state/hold_run_animation_state.h"

#include "player/player.h"
#include "player/presentation/pom_controller.h"

void HoldRunAnimationState::OnEntry() {
    _owner.SetSystemMovePause(true);
    _endPending = false;
    PomController* pc = _owner.pomController();
    if (pc == nullptr) {
        _endPending = true;
        return;
    }
    _onAnimationEnd = PlayAnimation(*pc).Subscribe([this](engine::rx::Unit) { OnAnimationEnd(); });
}

void HoldRunAnimationState::OnUpdate() {
    if (!_endPending) return;
    _endPending = false;
    OnAnimationEnd();
}

void HoldRunAnimationState::OnExit() { _onAnimationEnd.Dispose(); }
