/*
 * Keeps one entry per mission in an ordered map and looks it up or changes it by mission id. The
 * three update methods go through Entry(), which creates a missing mission on demand, while the
 * getters never add one. The getters that return pointers lend entries of the map, so the record
 * must outlive them.
 */
#include "data/store/trn_user_mission_achieved_data.h"

std::map<MissionId, const IReadOnlyAchieveData*> TrnUserMissionAchievedData::GetAchievedDatas() const {
    std::map<MissionId, const IReadOnlyAchieveData*> out;
    for (const auto& [id, d] : _achieved_datas) out.emplace(id, &d);
    return out;
}

const IReadOnlyAchieveData* TrnUserMissionAchievedData::GetAchievedData(MissionId missionId) const {
    auto it = _achieved_datas.find(missionId);
    return it == _achieved_datas.end() ? nullptr : &it->second;
}

std::vector<MissionId> TrnUserMissionAchievedData::GetMissionIds() const {
    std::vector<MissionId> ids;
    for (const auto& [id, d] : _achieved_datas) ids.push_back(id);
    return ids;
}

TrnUserMissionAchievedData::AchievedData& TrnUserMissionAchievedData::Entry(MissionId missionId) {
    // The first argument is the key and the rest build the value; an existing entry is returned
    // untouched. operator[] would not compile, as AchievedData has no default constructor.
    return _achieved_datas.try_emplace(missionId, missionId, 0, 0).first->second;
}

void TrnUserMissionAchievedData::UpdateAchieved(MissionId missionId, std::int32_t epochTime) {
    Entry(missionId).SetAchievedDateTime(epochTime);
}

void TrnUserMissionAchievedData::UpdateRecieved(MissionId missionId, std::int32_t epochTime) {
    Entry(missionId).SetRecievedDateTime(epochTime);
}

void TrnUserMissionAchievedData::UpdateClear(MissionId missionId) { Entry(missionId).SetRecievedDateTime(0); }
