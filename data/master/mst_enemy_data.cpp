/*
 * Copies the loaded enemy asset into a sorted map and answers lookups from it, handing out
 * pointers into that map.
 */
#include "data/master/mst_enemy_data.h"

#include "data/master/master_lookup.h"

MstEnemyData::MstEnemyData(const AssetDictionary& enemyDict) {
    // emplace leaves an existing entry alone, so the first of two equal pairs would win.
    for (const auto& [key, param] : enemyDict) _mstData.emplace(Key{key.enemyId, key.episodeId}, Data(param));
}

bool MstEnemyData::ContainsEnemyEpisodeId(const std::string& enemyId, const std::string& episodeId) const {
    return _mstData.contains(Key{enemyId, episodeId});
}

const MstEnemyData::Data* MstEnemyData::GetData(const std::string& enemyId, const std::string& episodeId) const {
    auto it = _mstData.find(Key{enemyId, episodeId});
    if (it == _mstData.end()) {
        ReportMasterLookupMiss("MstEnemyData", enemyId + " in " + episodeId);
        return nullptr;
    }
    return &it->second;
}
