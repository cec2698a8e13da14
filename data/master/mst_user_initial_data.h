// What a new player starts with: items by category, rank 1 with no
// experience, a level-1 growth record per owned button, the worn change
// button and four empty support slots. The first-run set-up turns these into
// the item and status save records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/master/mst_common_item_data.h"
#include "engine/core/serialization.h"

class MstUserInitialData {
public:
    static inline const std::string EmptyItemID = "null";
    static constexpr int SupportSlotNum = 4;

    struct AmountData {
        std::string itemId;
        std::int32_t amount = 0;
    };

    // Per category (indexed by Category value), in asset order.
    struct ItemData {
        std::array<std::vector<AmountData>, 3> dictionaries;
        const std::vector<AmountData>& Get(MstCommonItemData::Category c) const {
            return dictionaries[static_cast<std::size_t>(c)];
        }
    };

    struct ButtonGrowth {
        std::string itemId;
        std::int32_t level = 1;
    };

    struct StatusData {
        std::int32_t rank = 1;
        std::int32_t totalExp = 0;
        std::vector<ButtonGrowth> buttonGrowth;  // change buttons, then support buttons
        std::string changeButton;
        std::vector<std::string> supportButtons;  // SupportSlotNum entries
    };

    // The asset's rows.
    struct AssetItem {
        std::string id;
        std::int32_t amount = 0;
        void Serialize(engine::Archive& ar) {
            ar("id", id);
            ar("amount", amount);
        }
    };

    MstUserInitialData() = default;
    MstUserInitialData(ItemData items, StatusData status) : _items(std::move(items)), _status(std::move(status)) {}

    // Builds the records from the asset's rows; a repeated id is reported and
    // skipped.
    static MstUserInitialData FromAsset(const std::vector<AssetItem>& itemDatas,
                                        MstCommonItemData::ButtonType changeButtonType);

    const ItemData& initialUserItemData() const { return _items; }
    const StatusData& initialStatus() const { return _status; }
    int initialTreasureSlotNum() const { return 4; }

private:
    ItemData _items;
    StatusData _status;
};
