// The player's side of the damage rule: power and defence of the worn form,
// the critical rate, the form and the chance-attack tier. Built by the player at
// Initialize; the damage rule reads it through Player::damageParam().
#pragma once

#include "common/player_type.h"

// The chance-attack tier of the change button.
enum class ChangeButtonLevel : int { Normal = 0, Legend = 1, God = 2 };

struct PlayerDamageParam {
    PlayerDamageParam() = default;
    PlayerDamageParam(int power_, int defence_, int criticalRate_, PlayerType playerType_,
                      ChangeButtonLevel changeButtonLevel_)
        : power(power_),
          defence(defence_),
          criticalRate(criticalRate_),
          playerType(playerType_),
          changeButtonLevel(changeButtonLevel_) {}

    int power = 0;
    int defence = 0;
    int criticalRate = 0;  // percent
    PlayerType playerType = PlayerType::Normal;
    ChangeButtonLevel changeButtonLevel = ChangeButtonLevel::Normal;
};
