/*
 * Turns a one-based level into a table index, checking for an empty table first because clamping
 * needs last >= 0.
 */
#include "player/player_bili_bili_param.h"

#include <algorithm>

float PlayerBiliBiliParam::GetChargeCompleteTime(int level) const {
    if (_chargeCompleteTimes.empty()) return 0.0f;
    const int last = static_cast<int>(_chargeCompleteTimes.size()) - 1;
    return _chargeCompleteTimes[static_cast<std::size_t>(std::clamp(level - 1, 0, last))];
}
