/*
 * Resolves the animator afresh on every request and asks it for a state on layer 0; either failure
 * becomes a development log line and a false result.
 */
#include "stage/gimmick/flying_man_controller.h"

#include <string>

#include "engine/core/log.h"

engine::Animator* FlyingManController::animator() const {
    // The explicit reference wins; the object's own Animator is only the fallback.
    if (engine::Animator* a = _animator.Get()) return a;
    return gameObject().GetComponent<engine::Animator>();
}

bool FlyingManController::PlayState(std::string_view state) {
    engine::Animator* a = animator();
    if (a == nullptr) {
        engine::Log::Dev("FlyingManController '" + name() + "': no animator to play " + std::string(state));
        return false;
    }
    if (!a->Play(state, 0)) {
        engine::Log::Dev("FlyingManController '" + name() + "': the animator cannot play " + std::string(state));
        return false;
    }
    return true;
}
