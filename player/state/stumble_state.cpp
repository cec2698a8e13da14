/*
 * Plays the fit-crash animation and, once it completes, lifts the system move pause before asking
 * for the normal run.
 */
#include "player/state/stumble_state.h"

#include "player/player.h"
#include "player/presentation/pom_controller.h"

engine::rx::Observable<engine::rx::Unit> StumbleState::PlayAnimation(PomController& pc) {
    pc.StartFitCrash();
    return pc.onCompleteFitCrash();
}

void StumbleState::OnCompleteFitCrash() {
    _owner.SetSystemMovePause(false);
    _owner.ChangeState(Player::OwnerState::Normal);
}
