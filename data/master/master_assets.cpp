/*
 * Decides whether the contents of a master-data asset hold together, stopping at the first
 * contradiction and describing it in `reason`. Where a table must not be empty that is tested
 * first; then records are compared with the keys or positions they sit under. Lists that stand for
 * levels or ranks must count up from 1 without a gap. `reason` is left untouched on success, so
 * callers must look at the returned bool and not at the text.
 */
#include "data/master/master_assets.h"

namespace {

// Needs nothing but empty(), so it serves dictionaries and vectors alike. It runs before the
// per-record loops because a loop over no records would pass.
template <class Dict>
bool NotEmpty(const Dict& d, const char* field, std::string& reason) {
    if (!d.empty()) return true;
    reason = std::string(field) + " is empty";
    return false;
}

// Every record's own id field names its key.
template <class Dict, class IdOf>
bool KeysMatch(const Dict& d, const char* field, IdOf idOf, std::string& reason) {
    // An empty dictionary passes here, so required tables go through NotEmpty first. Key and id
    // are joined into the message as text, which suits string keys; areaDict and missionDict have
    // other key types and their own loops.
    for (const auto& [key, value] : d) {
        if (idOf(value) != key) {
            reason = std::string(field) + ": the record under '" + key + "' names '" + idOf(value) + "'";
            return false;
        }
    }
    return true;
}

bool IsButtonKind(MstCommonItemData::ButtonType t) {
    // An enum variable can carry a number that no enumerator has, so the value is compared as an
    // int. The count itself is out of range: with a count of 5, 0 to 4 pass while 5 and -1 fail.
    int v = static_cast<int>(t);
    return v >= 0 && v < MstCommonItemData::ButtonTypeCount;
}

}  // namespace

bool ScriptableMasterAreaData::Validate(std::string& reason) const {
    if (!NotEmpty(areaDict, "areaDict", reason)) return false;
    for (const auto& [id, a] : areaDict) {
        if (a.areaId() != id) {
            reason = "areaDict: the record under " + std::to_string(id) + " names area " + std::to_string(a.areaId());
            return false;
        }
        // Compares each area with all the others, so that an episode leads to one area at most. If
        // ids 1 and 2 both name episode "e1", the check fails when id 1 meets id 2. The cost grows
        // with the square of the number of areas.
        for (const auto& [other, b] : areaDict) {
            if (other != id && b.episodeId() == a.episodeId()) {
                reason = "areaDict: episode '" + a.episodeId() + "' has two areas";
                return false;
            }
        }
    }
    return true;
}

bool ScriptableMasterButtonGrowthPresetData::Validate(std::string& reason) const {
    if (!NotEmpty(datas, "datas", reason)) return false;
    for (std::size_t i = 0; i < datas.size(); ++i) {
        // Row i must hold level i + 1, which rules out gaps, repeats and wrong order in one test.
        // Levels 1, 2, 4 fail at i = 2 with "datas[2].curLevel is not 3".
        if (datas[i].curLevel != static_cast<std::int32_t>(i + 1)) {
            reason = "datas[" + std::to_string(i) + "].curLevel is not " + std::to_string(i + 1);
            return false;
        }
    }
    return true;
}

bool ScriptableMasterButtonItemData::Validate(std::string& reason) const {
    return NotEmpty(buttonItemDict, "buttonItemDict", reason) &&
           KeysMatch(buttonItemDict, "buttonItemDict", [](const auto& d) { return d.itemId(); }, reason);
}

bool ScriptableMasterButtonLevelParamData::Validate(std::string& reason) const {
    if (!IsButtonKind(buttonType)) {
        reason = "buttonType " + std::to_string(static_cast<int>(buttonType)) + " is not a button kind";
        return false;
    }
    if (!NotEmpty(datas, "datas", reason)) return false;
    for (std::size_t i = 0; i < datas.size(); ++i) {
        if (datas[i].level != static_cast<std::int32_t>(i + 1)) {
            reason = "datas[" + std::to_string(i) + "].level is not " + std::to_string(i + 1);
            return false;
        }
    }
    return true;
}

bool ScriptableMasterEnemyData::Validate(std::string& reason) const {
    if (!NotEmpty(enemyDict, "enemyDict", reason)) return false;
    for (const auto& [key, p] : enemyDict) {
        // The key is an enemy and episode pair, but the record is compared on the episode half;
        // the enemy half just has to be non-empty. An empty enemy id gives this same message, with
        // nothing before the comma.
        if (key.enemyId.empty() || key.episodeId != p.episodeId()) {
            reason = "enemyDict: the record under (" + key.enemyId + ", " + key.episodeId + ") names episode '" +
                     p.episodeId() + "'";
            return false;
        }
    }
    return true;
}

bool ScriptableMasterEpisodeData::Validate(std::string& reason) const {
    if (episodeId.empty()) {
        reason = "episodeId is empty";
        return false;
    }
    if (!NotEmpty(stageDict, "stageDict", reason)) return false;
    if (!KeysMatch(stageDict, "stageDict", [](const auto& s) { return s.stageId(); }, reason)) return false;
    // There is no NotEmpty call for challengeDict, so an episode without challenges is valid.
    if (!KeysMatch(challengeDict, "challengeDict", [](const auto& c) { return c.challengeId(); }, reason)) return false;
    for (const auto& [id, c] : challengeDict) {
        // The part before the first slash must be a known stage: "s1/c2" has its slash at index 2,
        // so "s1" is looked up in stageDict. An id without a slash fails before substr is reached.
        auto slash = id.find('/');
        if (slash == std::string::npos || !stageDict.Contains(id.substr(0, slash))) {
            reason = "challengeDict: '" + id + "' does not begin with a stage id and '/'";
            return false;
        }
    }
    for (const auto& [id, s] : stageDict) {
        // The other direction: a challenge listed by a stage must be found in challengeDict by its
        // id.
        for (const auto& c : s.challenges()) {
            if (!challengeDict.Contains(c.challengeId())) {
                reason = "stageDict: '" + id + "' has challenge '" + c.challengeId() + "' missing from challengeDict";
                return false;
            }
        }
    }
    return true;
}

bool ScriptableMasterFitAlbumData::Validate(std::string& reason) const {
    return NotEmpty(fitAlbumDict, "fitAlbumDict", reason) &&
           KeysMatch(fitAlbumDict, "fitAlbumDict", [](const auto& d) { return d.fitAlbumId(); }, reason);
}

bool ScriptableMasterItemData::Validate(std::string& reason) const {
    return NotEmpty(itemDict, "itemDict", reason) &&
           KeysMatch(itemDict, "itemDict", [](const auto& d) { return d.id(); }, reason);
}

bool ScriptableMasterMissionData::Validate(std::string& reason) const {
    if (!NotEmpty(missionDict, "missionDict", reason)) return false;
    for (const auto& [id, m] : missionDict) {
        if (m.missionId() != id) {
            reason = "missionDict: the record under " + std::to_string(static_cast<int>(id)) + " names another mission";
            return false;
        }
    }
    return true;
}

bool ScriptableMasterOmiyageData::Validate(std::string& reason) const {
    return NotEmpty(omiyageDict, "omiyageDict", reason) &&
           KeysMatch(omiyageDict, "omiyageDict", [](const auto& d) { return d.omiyageId(); }, reason);
}

bool ScriptablePlayerGrowthData::Validate(std::string& reason) const {
    if (!NotEmpty(data, "data", reason)) return false;
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Rank 1 must sit at index 0, so a rank turns into an index by subtracting 1.
        if (data[i].rank != static_cast<std::int32_t>(i + 1)) {
            reason = "data[" + std::to_string(i) + "].rank is not " + std::to_string(i + 1);
            return false;
        }
    }
    return true;
}

bool ScriptableMstButtonSlotData::Validate(std::string& reason) const {
    // The count must be exact, so an empty list needs no test of its own.
    if (unLockLevel.size() != static_cast<std::size_t>(MstButtonSlotData::MaxNum)) {
        reason = "unLockLevel needs " + std::to_string(MstButtonSlotData::MaxNum) + " entries";
        return false;
    }
    return true;
}

bool ScriptableMstLotteryData::Validate(std::string& reason) const {
    if (!NotEmpty(lotteryDict, "lotteryDict", reason)) return false;
    for (const auto& [id, set] : lotteryDict) {
        for (std::size_t i = 0; i < set.categoryData.size(); ++i) {
            // Categories have no id in the message, so they are reported by zero-based index. A
            // set with no categories passes, as the inner loop does not run.
            if (set.categoryData[i].itemData.empty()) {
                reason = "lotteryDict: '" + id + "' category " + std::to_string(i) + " has no prize";
                return false;
            }
        }
    }
    return true;
}

bool ScriptableMstPlayerInitialData::Validate(std::string& reason) const {
    if (!NotEmpty(itemDatas, "itemDatas", reason)) return false;
    // The id is tested for being convertible before its category is asked for. A valid button kind
    // of another category still fails, because the value has to be a change button.
    if (!MstCommonItemData::CanConvertToButtonType(MstCommonItemData::ToButtonId(changeButtonType)) ||
        MstCommonItemData::ToCategory(MstCommonItemData::ToButtonId(changeButtonType)) !=
            MstCommonItemData::Category::Change) {
        reason = "changeButtonType " + std::to_string(static_cast<int>(changeButtonType)) + " is not a change button";
        return false;
    }
    return true;
}

bool ScriptableMstPresentData::Validate(std::string& reason) const {
    return NotEmpty(presentDict, "presentDict", reason) &&
           KeysMatch(presentDict, "presentDict", [](const auto& d) { return d.presentId(); }, reason);
}
