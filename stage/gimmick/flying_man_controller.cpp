#include "stage/gimmick/flying_man_controller.h"

#include <string>

#include "engine/core/log.h"

bool FlyingManController::PlayState(std::string_view state) {
    if (!_animator) {
        engine::Log::Dev("FlyingManController '" + name() + "': no animator to play " + std::string(state));
        return false;
    }
    _animator(state, 0);
    return true;
}
