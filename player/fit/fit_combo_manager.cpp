/*
 * Counts fits and maps the count to a rate through a table that the lookup needs sorted by rising
 * _comboNum.
 */
#include "player/fit/fit_combo_manager.h"

#include <algorithm>
#include <utility>

#include "foundation/nu/nu_math.h"

FitComboManager::FitComboManager(std::vector<Param> param) : _param(std::move(param)) {}

void FitComboManager::AddCombo() {
    ++_currentComboNum;
    _maxComboNum = std::max(_maxComboNum, _currentComboNum);
}

void FitComboManager::ResetCombo() { _currentComboNum = 0; }

int FitComboManager::ApplyComboHappyRate(int baseHappy) const {
    return Nu::Math::RoundToInt(static_cast<float>(baseHappy) * GetHappyRate(_currentComboNum));
}

float FitComboManager::GetHappyRate(int combo) const {
    if (_param.empty()) return 1.0f;
    if (combo < _param.front()._comboNum) return 1.0f;
    if (combo >= _param.back()._comboNum) return _param.back()._happyRate;
    float rate = 1.0f;
    for (std::size_t i = 0; i + 1 < _param.size(); ++i) {
        // The range excludes its upper end: in a table with steps at 2 and 4, combo 3 takes the
        // first rate here, while combo 4 has already returned the last rate above.
        if (_param[i]._comboNum <= combo && combo < _param[i + 1]._comboNum) rate = _param[i]._happyRate;
    }
    return rate;
}
