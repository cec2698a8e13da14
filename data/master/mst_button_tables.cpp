/*
 * Answers lookups in the button and player growth tables, by position for levels, ranks and slots
 * and by key for presets and item ids. A failed lookup is passed to ReportMasterLookupMiss and
 * comes back as null or nullopt, so callers must test the result. Levels and ranks count from 1,
 * while slots count from 0.
 */
#include "data/master/master_lookup.h"
#include "data/master/mst_button_growth_data.h"
#include "data/master/mst_button_item_data.h"
#include "data/master/mst_button_level_param_data.h"
#include "data/master/mst_button_slot_data.h"
#include "data/master/mst_player_growth_data.h"

namespace {

// The position alone selects the row; a level stored inside the row is not compared. Rows must
// therefore be in level order without gaps. With 10 rows, 1 gives rows[0], 10 gives rows[9], and 0
// or 11 gives null. The pointer aims into the vector and lasts only as long as its contents stay
// put.
template <class Row>
const Row* RowAt(const std::vector<Row>& rows, int oneBased, std::string_view table) {
    // Tested before the subtraction, since 0 - 1 cast to size_t would be a huge index. An empty
    // table rejects every value.
    if (oneBased < 1 || oneBased > static_cast<int>(rows.size())) {
        ReportMasterLookupMiss(table, std::to_string(oneBased));
        return nullptr;
    }
    return &rows[static_cast<std::size_t>(oneBased - 1)];
}

}  // namespace

const MstButtonGrowthData::Preset::LevelUpData* MstButtonGrowthData::Preset::GetData(int level) const {
    return RowAt(_levelUpData, level, "MstButtonGrowthData level");
}

bool MstButtonGrowthData::AddPreset(Preset preset) {
    Preset::Type type = preset.type();
    // emplace leaves an existing entry alone, so the first preset of a type wins and the later one
    // is dropped.
    return _datas.emplace(type, std::move(preset)).second;
}

const MstButtonGrowthData::Preset* MstButtonGrowthData::GetPresetData(Preset::Type type) const {
    auto it = _datas.find(type);
    if (it == _datas.end()) {
        ReportMasterLookupMiss("MstButtonGrowthData", std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    return &it->second;
}

const MstButtonItemData::Data* MstButtonItemData::GetData(const std::string& itemId) const {
    const Data* d = _data.Find(itemId);
    if (d == nullptr) ReportMasterLookupMiss("MstButtonItemData", itemId);
    return d;
}

std::vector<std::string> MstButtonItemData::itemIds() const {
    std::vector<std::string> out;
    for (const auto& [id, d] : _data) out.push_back(id);
    return out;
}

const MstButtonLevelParamData::LevelParam* MstButtonLevelParamData::Data::GetData(int level) const {
    // The joined name is a temporary that lives until the call ends, long enough for the
    // string_view parameter.
    return RowAt(_levelParams, level, "MstButtonLevelParamData " + _itemId + " level");
}

bool MstButtonLevelParamData::Add(Data data) {
    // Copied out first because itemId() refers into data, and moving data in the same call could
    // empty it before the key is built.
    std::string id = data.itemId();
    return _data.Add(std::move(id), std::move(data));
}

const MstButtonLevelParamData::Data* MstButtonLevelParamData::GetData(const std::string& itemId) const {
    const Data* d = _data.Find(itemId);
    if (d == nullptr) ReportMasterLookupMiss("MstButtonLevelParamData", itemId);
    return d;
}

std::vector<std::string> MstButtonLevelParamData::itemIds() const {
    std::vector<std::string> out;
    for (const auto& [id, d] : _data) out.push_back(id);
    return out;
}

std::optional<std::int32_t> MstButtonSlotData::GetUnLockLevel(int slotNo) const {
    // The bound is the size of the loaded list, not MaxNum. With four entries, slots 0 to 3 are
    // valid and 4 gives nullopt.
    if (slotNo < 0 || slotNo >= static_cast<int>(_unlockLevelInfo.size())) {
        ReportMasterLookupMiss("MstButtonSlotData slot", std::to_string(slotNo));
        return std::nullopt;
    }
    return _unlockLevelInfo[static_cast<std::size_t>(slotNo)];
}

const MstPlayerGrowthData::Data* MstPlayerGrowthData::GetData(int rank) const {
    return RowAt(_data, rank, "MstPlayerGrowthData rank");
}
