// FitComboManager: the combo of consecutive fits and the happy rate it gives.
// Owned by the player for the stage; every fit adds one, a missed or blocked
// kedama resets it, and the highest combo reached is kept.
#pragma once

#include <vector>

#include "player/player_state_params.h"

class FitComboManager {
public:
    // One step of the table: from `_comboNum` on, the rate `_happyRate`.
    using Param = FitComboManagerParam;

    explicit FitComboManager(std::vector<Param> param);

    void AddCombo();
    // The current combo back to 0; the maximum stays.
    void ResetCombo();
    // base x the rate of the current combo, rounded half away from zero.
    int ApplyComboHappyRate(int baseHappy) const;
    // The step rate for `combo`; 1 below the first step and for an empty table.
    float GetHappyRate(int combo) const;

    int curComboNum() const { return _currentComboNum; }
    int maxComboNum() const { return _maxComboNum; }

private:
    int _currentComboNum = 0;
    int _maxComboNum = 0;
    std::vector<Param> _param;
};
