/*
 * Holds the lookups of several small master tables, which share one pattern: find the id, report a
 * miss, and return the row or null. The returned pointer refers to the table's own row, so it must
 * not outlive the table.
 */
#include "data/master/master_lookup.h"
#include "data/master/mst_collection_data.h"
#include "data/master/mst_mission_data.h"
#include "data/master/mst_present_data.h"

const MstMissionData::Data* MstMissionData::GetData(MissionId missionId) const {
    const Data* d = _datas.Find(missionId);
    // A scoped enumeration does not convert by itself, so the log shows the mission's number.
    if (d == nullptr) ReportMasterLookupMiss("MstMissionData", std::to_string(static_cast<int>(missionId)));
    return d;
}

const MstFitAlbumData::Data* MstFitAlbumData::GetData(const std::string& id) const {
    const Data* d = _mstData.Find(id);
    if (d == nullptr) ReportMasterLookupMiss("MstFitAlbumData", id);
    return d;
}

const MstOmiyageData::Data* MstOmiyageData::GetData(const std::string& id) const {
    const Data* d = _mstData.Find(id);
    if (d == nullptr) ReportMasterLookupMiss("MstOmiyageData", id);
    return d;
}

const MstPresentData::Data* MstPresentData::GetData(const std::string& presentId) const {
    const Data* d = _presentData.Find(presentId);
    if (d == nullptr) ReportMasterLookupMiss("MstPresentData", presentId);
    return d;
}

// Copies the ids in the dictionary's iteration order.
std::vector<std::string> MstPresentData::keys() const {
    std::vector<std::string> out;
    for (const auto& [id, d] : _presentData) out.push_back(id);
    return out;
}
