/*
 * Holds one episode's progress in memory: stages by id, their challenges inside them, and an index
 * from challenge id to stage id, so that a challenge can be found without knowing its stage. Play
 * results are merged into a stage's best values, and stars are worked out from the stages together
 * with the master data lookup. CalculateStarCount fills the table that GetStarCount reads, so
 * after a change it must run again before the per-stage figures are current.
 */
#include "data/store/trn_user_episode_data.h"

#include <algorithm>

TrnUserEpisodeData::StageData::StageData(std::string episodeId, std::string stageId, bool isPlayable, bool isCleared,
                                         std::int32_t bestHappyScore, std::int32_t bestTimeMilliSec,
                                         std::int32_t bestMoveDist, std::map<std::string, ChallengeData> challengeData,
                                         bool unlockStageAnimPlayed, bool clearStageAnimPlayed,
                                         bool clearAllChallengeAnimPlayed)
    : _episodeId(std::move(episodeId)),
      _stageId(std::move(stageId)),
      _isPlayable(isPlayable),
      _isCleared(isCleared),
      _bestHappyScore(bestHappyScore),
      _bestTimeMilliSec(bestTimeMilliSec),
      _bestMoveDist(bestMoveDist),
      _challengeData(std::move(challengeData)),
      _unlockStageAnimPlayed(unlockStageAnimPlayed),
      _clearStageAnimPlayed(clearStageAnimPlayed),
      _clearAllChallengeAnimPlayed(clearAllChallengeAnimPlayed) {}

const IReadOnlyTrnUserEpisodeStageChallengeData* TrnUserEpisodeData::StageData::GetChallengeData(
    const std::string& challengeId) const {
    auto it = _challengeData.find(challengeId);
    return it == _challengeData.end() ? nullptr : &it->second;
}

// The pointer leads into the stage's own map: a change made through it changes the record, and it
// must not outlive the stage.
TrnUserEpisodeData::ChallengeData* TrnUserEpisodeData::StageData::GetEditableChallengeData(
    const std::string& challengeId) {
    auto it = _challengeData.find(challengeId);
    return it == _challengeData.end() ? nullptr : &it->second;
}

std::vector<std::string> TrnUserEpisodeData::StageData::challengeIds() const {
    std::vector<std::string> ids;
    ids.reserve(_challengeData.size());
    for (const auto& [id, c] : _challengeData) ids.push_back(id);
    return ids;
}

void TrnUserEpisodeData::StageData::SetPlayResult(bool clear, std::int32_t happyScore,
                                                  std::int32_t clearTimeMilliSec, std::int32_t moveDist) {
    if (clear) {
        // _isCleared still describes the earlier plays here, so it must be set after this line. A
        // first clear in 50000 replaces the initial 0, which min would otherwise keep; a second in
        // 42000 gives 42000, and a third in 60000 leaves that.
        _bestTimeMilliSec = _isCleared ? std::min(_bestTimeMilliSec, clearTimeMilliSec) : clearTimeMilliSec;
        _isCleared = true;
    }
    // Outside the clear branch, so a failed play can raise these too.
    _bestHappyScore = std::max(_bestHappyScore, happyScore);
    _bestMoveDist = std::max(_bestMoveDist, moveDist);
}

TrnUserEpisodeData::TrnUserEpisodeData(std::string episodeId, std::map<std::string, StageData> stageData,
                                       const IEpisodeMasterLookup* areaDataBaseModel)
    : _episodeId(std::move(episodeId)), _stageData(std::move(stageData)), _areaDataBaseModel(areaDataBaseModel) {
    // Reads the member, as the parameter has been moved from. emplace keeps the first stage found
    // for a challenge id, which is the lowest stage id if two stages hold the same challenge.
    for (const auto& [stageId, stage] : _stageData) {
        for (const auto& [challengeId, c] : stage.challenges()) _challengeStage.emplace(challengeId, stageId);
    }
}

const IReadOnlyTrnUserEpisodeStageData* TrnUserEpisodeData::GetStageData(const std::string& stageId) const {
    auto it = _stageData.find(stageId);
    return it == _stageData.end() ? nullptr : &it->second;
}

TrnUserEpisodeData::StageData* TrnUserEpisodeData::GetEditableStageData(const std::string& stageId) {
    auto it = _stageData.find(stageId);
    return it == _stageData.end() ? nullptr : &it->second;
}

const IReadOnlyTrnUserEpisodeStageChallengeData* TrnUserEpisodeData::GetChallengeData(
    const std::string& challengeId) const {
    auto it = _challengeStage.find(challengeId);
    if (it == _challengeStage.end()) return nullptr;
    // at() finds its stage because the index holds ids taken from _stageData and no method here
    // removes one. Ids instead of pointers also keep the index right when the record is copied.
    return _stageData.at(it->second).GetChallengeData(challengeId);
}

TrnUserEpisodeData::ChallengeData* TrnUserEpisodeData::GetEditableChallengeData(const std::string& challengeId) {
    auto it = _challengeStage.find(challengeId);
    if (it == _challengeStage.end()) return nullptr;
    return _stageData.at(it->second).GetEditableChallengeData(challengeId);
}

std::vector<std::string> TrnUserEpisodeData::stageIds() const {
    std::vector<std::string> ids;
    ids.reserve(_stageData.size());
    for (const auto& [id, s] : _stageData) ids.push_back(id);
    return ids;
}

int TrnUserEpisodeData::CalculateClearedStageCount() const {
    return static_cast<int>(
        std::count_if(_stageData.begin(), _stageData.end(), [](const auto& kv) { return kv.second.isCleared(); }));
}

int TrnUserEpisodeData::CalculateStarCount() const {
    // Without this, a second count would add to the stars of the first. The table is mutable, so
    // this const method does change state that GetStarCount sees.
    _starCount.clear();
    int total = 0;
    for (const auto& [stageId, stage] : _stageData) {
        for (const auto& [challengeId, c] : stage.challenges()) {
            if (!_areaDataBaseModel) continue;
            const auto isBoss = _areaDataBaseModel->IsBossStage(_episodeId, stageId);
            const auto isClear = _areaDataBaseModel->IsClearChallenge(_episodeId, challengeId);
            if (!isBoss || !isClear) continue;  // no master record to judge it by
            if (*isBoss && !stage.isPlayable()) continue;
            if (!stage.isCleared() || *isClear) continue;
            // A cleared, playable stage with three challenges, one of them of the Clear type, gets
            // here twice and has two stars.
            ++_starCount[stageId];
            ++total;
        }
    }
    // The total sits in the same table as the stages, so GetStarCount(TotalId) returns it without
    // a new count.
    _starCount[ChallengeData::TotalId] = total;
    return total;
}

int TrnUserEpisodeData::GetStarCount(const std::string& stageId) const {
    auto it = _starCount.find(stageId);
    return it == _starCount.end() ? 0 : it->second;
}
