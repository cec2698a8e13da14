// Growth preset and level cap of every button.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/master/mst_button_growth_data.h"
#include "engine/assets/ordered_dictionary.h"
#include "engine/core/serialization.h"

// Ties a button id to the two facts that bound its growth: which cost preset it uses and how far
// it may be levelled. A record's growthPresetType is the key type that
// MstButtonGrowthData::GetPresetData takes, so a caller goes from id to record to preset. The
// table is filled once through its constructor and has no mutators.
class MstButtonItemData {
public:
    class Data {
    public:
        Data() = default;
        Data(std::string itemId, MstButtonGrowthData::Preset::Type growthPresetType, std::int32_t levelCap)
            : _itemId(std::move(itemId)), _growthPresetType(growthPresetType), _levelCap(levelCap) {}

        const std::string& itemId() const { return _itemId; }
        MstButtonGrowthData::Preset::Type growthPresetType() const { return _growthPresetType; }
        std::int32_t levelCap() const { return _levelCap; }

        // Covers all three fields, so a field added to the record needs its own line here.
        void Serialize(engine::Archive& ar) {
            ar("_itemId", _itemId);
            ar("_growthPresetType", _growthPresetType);
            ar("_levelCap", _levelCap);
        }

    private:
        std::string _itemId;
        MstButtonGrowthData::Preset::Type _growthPresetType = MstButtonGrowthData::Preset::Type::Normal;
        // A default-constructed record has the Normal preset and a cap of 1.
        std::int32_t _levelCap = 1;
    };

    using Dictionary = engine::OrderedDictionary<std::string, Data>;

    MstButtonItemData() = default;
    explicit MstButtonItemData(Dictionary data) : _data(std::move(data)) {}

    // Null (and a development-log line) for an id the table lacks.
    const Data* GetData(const std::string& itemId) const;
    // Reports nothing on a miss, unlike GetData, so it suits ids that may be absent.
    bool ContainsItem(const std::string& itemId) const { return _data.Contains(itemId); }
    std::vector<std::string> itemIds() const;

private:
    Dictionary _data;
};
