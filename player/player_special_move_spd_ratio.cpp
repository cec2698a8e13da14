/*
 * Picks which of the two ratios spdRatio() returns this frame; Activate and Deactivate only set
 * the state, so their effect shows at the next Update.
 */
#include "player/player_special_move_spd_ratio.h"

#include <cmath>

void PlayerSpecialMoveSpdRatio::Update(float landingMoveSpdRatio, float normalMoveSpdRatio) {
    switch (_state) {
        case State::Active:
            _spdRatio = landingMoveSpdRatio;
            break;
        case State::ToInActive:
            // Inclusive: a gap exactly equal to the threshold already ends the hold.
            if (std::fabs(landingMoveSpdRatio - normalMoveSpdRatio) <= _toInactiveThrethold) {
                _state = State::InActive;
                _spdRatio = normalMoveSpdRatio;
            } else {
                _spdRatio = landingMoveSpdRatio;
            }
            break;
        case State::InActive:
            _spdRatio = normalMoveSpdRatio;
            break;
    }
}
