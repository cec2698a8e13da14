/*
 * Turns an episode's progress into flat file keys and back into a TrnUserEpisodeData. One LDUtil
 * serves the episodes in turn, so a query first points it at the file for its episode, then
 * checks, loads or saves, and publishes the outcome on the stream for that kind of query. _isBusy
 * is on from the start of a query until just before the publish. Creating, reading and updating
 * must agree on the keys: a stage field is stored under a key such as "st1/data/isCleared", a
 * challenge flag under the challenge id itself.
 */
#include "data/store/trn_user_episode_data_save.h"

#include <map>

#include "data/store/save_keys.h"

namespace {

const std::string kData = "data";
// Appended to a stage id, hence the leading slash: "st1" gives "st1/data/bestHappyScore". kData
// has none because it is compared with a split part.
const std::string kBestHappyScore = "/data/bestHappyScore";
const std::string kBestTimeMilliSec = "/data/bestTimeMilliSec";
const std::string kIsCleared = "/data/isCleared";
const std::string kBestMoveDist = "/data/bestMoveDist";
const std::string kUnlockAnimPlayed = "/data/unlockAnimPlayed";
const std::string kClearAnimPlayed = "/data/clearAnimPlayed";
const std::string kAllMissionClearAnimPlayed = "/data/allMissionClearAnimPlayed";
const std::string kIsPlayable = "/data/isPlayable";

// A stage field: its default when absent, and when of another type (the key
// is then marked damaged).
template <class T>
T Field(const LDUtil& util, const LDUtil::Dictionary& d, const std::string& key, T fallback) {
    auto r = SaveKeys::Get<T>(d, key);
    if (r.state == SaveKeys::Read<T>::State::WrongType) util.MarkDamaged(key);
    return r.ok() ? r.value : fallback;
}

}  // namespace

TrnUserEpisodeDataSave::TrnUserEpisodeDataSave(std::string userId, const IEpisodeMasterLookup* areaModel)
    : _areaModel(areaModel),
      _ldUtil(std::make_unique<LDUtil>(_UserStatusRootNodeName + LDUtil::FileExtName)),
      _userId(std::move(userId)) {}

void TrnUserEpisodeDataSave::QueryConfirmUserEpisodeDataExist(const std::string& episodeId) {
    if (!_ldUtil) return;
    _isBusy = true;
    _ldUtil->ResetFilePath(FileName(episodeId));
    _ldUtil->ExistSaveData([this](bool completed, bool exists) {
        // Cleared before the publish: a subscriber may start the next query from its handler, and
        // clearing the mark afterwards could wipe the one that query set.
        _isBusy = false;
        _onConfirmDataExist.Publish(DBTaskResult<bool>::FromCompleted(completed, exists));
    });
}

void TrnUserEpisodeDataSave::QueryCreateUserEpisodeData(const TrnUserEpisodeLayout& mstData) {
    if (!_ldUtil) return;
    _isBusy = true;
    _ldUtil->ResetFilePath(FileName(mstData.episodeId));
    LDUtil::Dictionary values;
    for (const auto& stage : mstData.stages) {
        const std::string& s = stage.stageId;
        // Typed to match Field, which reads this key as std::int32_t and marks a value of another
        // type as damaged.
        values[s + kBestHappyScore] = std::int32_t{0};
        values[s + kBestTimeMilliSec] = std::int32_t{0};
        values[s + kIsCleared] = false;
        values[s + kBestMoveDist] = std::int32_t{0};
        values[s + kUnlockAnimPlayed] = false;
        values[s + kClearAnimPlayed] = false;
        values[s + kAllMissionClearAnimPlayed] = false;
        values[s + kIsPlayable] = !stage.hasDependencyStages;
        // The id is the whole key. BuildRecord takes the first two parts of a key as the challenge
        // id, so it must have a form like "st1/c1" to come back unchanged.
        for (const auto& challengeId : stage.challengeIds) values[challengeId] = false;
    }
    _ldUtil->SaveDictionary(values, [this](bool completed) {
        _isBusy = false;
        _onCreateData.Publish(DBResult::FromCompleted(completed));
    });
}

void TrnUserEpisodeDataSave::QueryGetUserEpisodeData(const std::string& episodeId) {
    if (!_ldUtil) return;
    _isBusy = true;
    // BuildRecord takes the episode id from here, as it is handed just the loaded values.
    _loadingEpisodeId = episodeId;
    _ldUtil->ResetFilePath(FileName(episodeId));
    _ldUtil->LoadDictionary([this](bool completed, LDUtil::Dictionary values) {
        _isBusy = false;
        std::optional<TrnUserEpisodeData> record;
        // A load without values counts as a failure, and so does one in which BuildRecord finds no
        // stage; a published record therefore has at least one.
        if (completed && !values.empty()) record = BuildRecord(values);
        _onGetData.Publish(record ? GetResult::Success(std::move(record)) : GetResult::Failure());
    });
}

std::optional<TrnUserEpisodeData> TrnUserEpisodeDataSave::BuildRecord(const LDUtil::Dictionary& values) const {
    // Group the keys by stage; a challenge key is its first two parts. A key
    // that fits no stage, or a challenge flag of another type, is left out.
    std::map<std::string, std::map<std::string, TrnUserEpisodeData::ChallengeData>> groups;
    for (const auto& [key, value] : values) {
        const auto parts = SaveKeys::Split(key);
        if (parts.size() < 2 || parts[0].empty()) {
            _ldUtil->MarkDamaged(key);
            continue;
        }
        // Makes the group before the flag is checked, so a stage known from a single key, even a
        // damaged challenge flag, still gets its record.
        auto& challenges = groups[parts[0]];
        // The fields are read by their full keys in the second pass. "data" can therefore not
        // serve as the second part of a challenge id.
        if (parts[1] == kData) continue;
        const std::string challengeId = parts[0] + "/" + parts[1];
        // Longer keys can share the first two parts: once "st1/c1" is taken, a key "st1/c1/x" is
        // passed over without a type check.
        if (challenges.contains(challengeId)) continue;
        auto cleared = value.AsBool();
        if (!cleared) {
            _ldUtil->MarkDamaged(key);
            continue;
        }
        challenges.emplace(challengeId, TrnUserEpisodeData::ChallengeData(parts[0], challengeId, *cleared));
    }
    if (groups.empty()) return std::nullopt;

    // A field that is missing or unusable takes its creation value; a locked
    // stage may be opened again by the episode model (it knows the master data).
    std::map<std::string, TrnUserEpisodeData::StageData> stages;
    const LDUtil& u = *_ldUtil;
    for (auto& [s, challenges] : groups) {
        const auto happy = Field<std::int32_t>(u, values, s + kBestHappyScore, 0);
        const auto time = Field<std::int32_t>(u, values, s + kBestTimeMilliSec, 0);
        const auto cleared = Field<bool>(u, values, s + kIsCleared, false);
        const auto playable = Field<bool>(u, values, s + kIsPlayable, false);
        const auto dist = Field<std::int32_t>(u, values, s + kBestMoveDist, 0);
        const auto unlock = Field<bool>(u, values, s + kUnlockAnimPlayed, false);
        const auto clear = Field<bool>(u, values, s + kClearAnimPlayed, false);
        const auto all = Field<bool>(u, values, s + kAllMissionClearAnimPlayed, false);
        // The order must match the constructor: several neighbouring arguments have the same type,
        // so a swap would still compile. The challenge map is moved out, which ends the use of
        // this group.
        stages.emplace(s, TrnUserEpisodeData::StageData(_loadingEpisodeId, s, playable, cleared, happy, time, dist,
                                                         std::move(challenges), unlock, clear, all));
    }
    return TrnUserEpisodeData(_loadingEpisodeId, std::move(stages), _areaModel);
}

void TrnUserEpisodeDataSave::QueryUpdateUserEpisodeStageData(
    const std::vector<const IReadOnlyTrnUserEpisodeStageData*>& stages) {
    if (!_ldUtil) return;
    _isBusy = true;
    std::string episodeId;
    LDUtil::Dictionary values;
    for (const auto* stage : stages) {
        if (!stage) continue;
        // The first stage with an episode id decides the file for the whole call, so the stages
        // passed together must belong to one episode.
        if (episodeId.empty()) episodeId = stage->episodeId();
        const std::string& s = stage->stageId();
        values[s + kIsPlayable] = stage->isPlayable();
        values[s + kIsCleared] = stage->isCleared();
        values[s + kBestHappyScore] = stage->bestHappyScore();
        values[s + kBestTimeMilliSec] = stage->bestTimeMilliSec();
        values[s + kBestMoveDist] = stage->bestMoveDist();
        values[s + kUnlockAnimPlayed] = stage->unlockStageAnimPlayed();
        values[s + kClearAnimPlayed] = stage->clearStageAnimPlayed();
        values[s + kAllMissionClearAnimPlayed] = stage->clearAllChallengeAnimPlayed();
        for (const auto& challengeId : stage->challengeIds()) {
            values[challengeId] = stage->GetChallengeData(challengeId)->isCleared();
        }
    }
    if (episodeId.empty() && !values.empty()) {
        // No record names the episode: there is no file to write.
        _isBusy = false;
        // Published although nothing was saved, so that a caller waiting for the outcome gets one.
        _onUpdateData.Publish(DBResult::Desc::Failure);
        return;
    }
    // Set again here, because an earlier query may have left the LDUtil on another episode's file.
    _ldUtil->ResetFilePath(FileName(episodeId));
    _ldUtil->SaveDictionary(values, [this](bool completed) {
        _isBusy = false;
        _onUpdateData.Publish(DBResult::FromCompleted(completed));
    });
}

// The LDUtil goes first; from then on the queries return at their null check without publishing.
void TrnUserEpisodeDataSave::Dispose() {
    _ldUtil.reset();
    _onConfirmDataExist.Dispose();
    _onCreateData.Dispose();
    _onUpdateData.Dispose();
    _onGetData.Dispose();
    _loadingEpisodeId.clear();
}
