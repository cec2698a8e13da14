/*
 * Cuts a play time to whole seconds and tests a run's figures against one challenge.
 */
#include "stage/result/stage_mission_result.h"

#include <cmath>
#include <limits>

int StageMissionResult::ToPlayTimeMilliSec(float playTimeSeconds) {
    float ms = std::trunc(playTimeSeconds * 1000.0f);
    // The test is negated because NaN fails any comparison; ms <= 0 would let it through.
    if (!(ms > 0.0f)) return 0;  // negative or NaN
    // Converting a float beyond int's range is undefined, so long times are capped to end as
    // 2147483000.
    if (ms >= static_cast<float>(std::numeric_limits<int>::max())) ms = static_cast<float>(std::numeric_limits<int>::max() / 1000 * 1000);
    int whole = static_cast<int>(ms);
    return whole / 1000 * 1000;
}

bool StageMissionResult::CheckClear(const MstEpisodeData::ChallengeData& challenge) const {
    using Type = MstEpisodeData::ChallengeData::Type;
    const int p = challenge.param();
    switch (challenge.type()) {
        case Type::Happy: return _actualHappyScore >= p;
        // Compares whole seconds: against 60, a run of 60999 ms still passes and 61000 ms fails.
        case Type::TimeAttack: return p >= _playTimeMilliSec / 1000;
        case Type::ShotCombo: return _maxShotCombo >= p;
        case Type::NoDamage: return _isNoDamage;
        case Type::CompleteFit: return _isCompleteFit;
        case Type::CompleteDown: return _isCompleteDown;
        case Type::Clear: return _isClear;
        case Type::CompleteTreasure: return _isCompleteTreasure;
        case Type::CompleteOmiyage: return _isCompleteOmiyage;
        case Type::NumDown: return _enemyDownNum >= p;
        case Type::EpisodeStar:
        case Type::PickupKan:
        case Type::JumpCombo:
        case Type::GyuuGoal: return false;
    }
    // Reached by type values that match no case; they count as unmet.
    return false;
}
