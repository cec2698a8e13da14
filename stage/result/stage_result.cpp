/*
 * Holds one run's figures and derives its rank and experience from the rated score. A factory
 * fills in the raw amounts and rates first; the rank and experience setters may then run in either
 * order, since neither reads the other's result.
 */
#include "stage/result/stage_result.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"

StageResult StageResult::CreateNormalStageResult(int rawScore, float scoreRate, int rawKanee, float kaneeRate,
                                                 float clearTime) {
    // The quota keeps its default of 0, so any rated score from 0 up meets it.
    StageResult r;
    r._forFitStreet = false;
    r._rawScore = rawScore;
    r._scoreRate = scoreRate;
    r._rawKanee = rawKanee;
    r._kaneeRate = kaneeRate;
    r._distOrTime = clearTime;
    return r;
}

StageResult StageResult::CreateFitStreetResult(int rawScore, float scoreRate, int rawKanee, float kaneeRate,
                                               int normaScore, float distance, int maxSpeed, int limitSpeed) {
    StageResult r;
    r._forFitStreet = true;
    r._rawScore = rawScore;
    r._scoreRate = scoreRate;
    r._rawKanee = rawKanee;
    r._kaneeRate = kaneeRate;
    r._fitStreetStageNorma = normaScore;
    // The same field holds the clear time of a normal run, so forFitStreet tells which meaning
    // applies.
    r._distOrTime = distance;
    r._maxSpeed = maxSpeed;
    r._limitSpeed = limitSpeed;
    return r;
}

int StageResult::ToActualScoreOrKanee(int amount, float rate) {
    // A float holds whole numbers exactly only up to 16777216, so a larger amount can shift even
    // at rate 1: 16777217 gives 16777216.
    float v = std::trunc(static_cast<float>(amount) * rate);
    // NaN would pass both bound tests below and reach an undefined conversion.
    if (std::isnan(v)) return 0;
    constexpr float lo = static_cast<float>(std::numeric_limits<int>::min());
    // As a float this rounds up to 2147483648, so the test must be >= to keep that value from the
    // cast.
    constexpr float hi = static_cast<float>(std::numeric_limits<int>::max());
    if (v <= lo) return std::numeric_limits<int>::min();
    if (v >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

void StageResult::SetFitStreetRank(const std::vector<MstEpisodeData::ChallengeData>& challenges) {
    using Type = MstEpisodeData::ChallengeData::Type;
    _fitStreetRank = 0;
    bool quotaSeen = false;
    const int score = actualScore();
    for (const auto& c : challenges) {
        if (c.type() != Type::Happy) continue;
        // The first Happy entry is the quota and earns no rank: with 100, 200 and 300, a score of
        // 250 skips 100, counts 200 and stops at 300, giving rank 1.
        if (!quotaSeen) {
            quotaSeen = true;
            continue;
        }
        if (score < c.param()) break;
        ++_fitStreetRank;
    }
}

void StageResult::SetEarnExp(const MstEpisodeData::StageData& stage, const MstEnemyData& enemies,
                             const std::map<std::string, int>& enemyDownInfo, const std::string& episodeId) {
    if (actualScore() < _fitStreetStageNorma) {
        _earnExp = 0;
        return;
    }
    // Assigned rather than added, so a repeated call starts afresh.
    _earnExp = stage.experience();
    for (const auto& [enemyId, downs] : enemyDownInfo) {
        if (!enemies.ContainsEnemyEpisodeId(enemyId, episodeId)) {
            engine::Log::Dev("stage result: no enemy master row for '" + enemyId + "' in '" + episodeId +
                             "'; its downs earn no experience");
            continue;
        }
        _earnExp += enemies.GetData(enemyId, episodeId)->data().exp() * downs;
    }
}
