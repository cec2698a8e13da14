/*
 * Answers look-ups by area id from the dictionary and by episode id through an index that the
 * constructor builds once. A miss gives null or -1 and logs a line. The active ids are gathered on
 * first request and then kept; the lists of active rows, episode ids and symbols all derive from
 * them, so they share the dictionary's order.
 */
#include "data/master/mst_area_data.h"

#include "data/master/master_lookup.h"

MstAreaData::MstAreaData(Dictionary areaDict) : _mstData(std::move(areaDict)) {
    for (const auto& [areaId, data] : _mstData) {
        // emplace leaves an existing entry alone. If areas 3 and 7 name one episode, the episode
        // leads to 3, while area 7 is still found by its own id.
        if (!_ToAreaId.emplace(data.episodeId(), areaId).second) {
            engine::Log::Dev("master data: MstAreaData: episode '" + data.episodeId() + "' has a second area " +
                             std::to_string(areaId) + "; the first is kept");
        }
    }
}

std::int32_t MstAreaData::GetAreaId(const std::string& episodeId) const {
    auto it = _ToAreaId.find(episodeId);
    if (it == _ToAreaId.end()) {
        ReportMasterLookupMiss("MstAreaData", episodeId);
        return -1;
    }
    return it->second;
}

const MstAreaData::Data* MstAreaData::GetData(std::int32_t areaId) const {
    const Data* d = _mstData.Find(areaId);
    if (d == nullptr) ReportMasterLookupMiss("MstAreaData", std::to_string(areaId));
    return d;
}

const MstAreaData::Data* MstAreaData::GetData(const std::string& episodeId) const {
    auto it = _ToAreaId.find(episodeId);
    if (it == _ToAreaId.end()) {
        ReportMasterLookupMiss("MstAreaData", episodeId);
        return nullptr;
    }
    return _mstData.Find(it->second);
}

const std::vector<std::int32_t>& MstAreaData::activeAreaIds() const {
    // A flag marks the list as built, not its size, so a table without active areas is not scanned
    // again.
    if (!_activeBuilt) {
        for (const auto& [areaId, data] : _mstData) {
            if (data.group() > 0) _activeAreaIds.push_back(areaId);
        }
        _activeBuilt = true;
    }
    return _activeAreaIds;
}

std::vector<std::string> MstAreaData::activeEpisodeIds() const {
    std::vector<std::string> out;
    for (const Data* d : activeEpisodeDatas()) out.push_back(d->episodeId());
    return out;
}

std::vector<std::string> MstAreaData::activeEpisodeSymbols() const {
    std::vector<std::string> out;
    for (const Data* d : activeEpisodeDatas()) out.push_back(d->symbolId());
    return out;
}

std::vector<const MstAreaData::Data*> MstAreaData::activeEpisodeDatas() const {
    std::vector<const Data*> out;
    for (std::int32_t id : activeAreaIds()) out.push_back(_mstData.Find(id));
    return out;
}

std::vector<std::int32_t> MstAreaData::areaIds() const {
    std::vector<std::int32_t> out;
    for (const auto& [areaId, data] : _mstData) out.push_back(areaId);
    return out;
}
