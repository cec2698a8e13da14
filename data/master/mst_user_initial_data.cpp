/*
 * Builds a new player's starting items and status from the asset rows, sorting items into
 * categories first because the growth records are derived from those lists.
 */
#include "data/master/mst_user_initial_data.h"

#include <algorithm>

#include "engine/core/log.h"

MstUserInitialData MstUserInitialData::FromAsset(const std::vector<AssetItem>& itemDatas,
                                                 MstCommonItemData::ButtonType changeButtonType) {
    ItemData items;
    for (const AssetItem& row : itemDatas) {
        // The category value is the array index, so ToCategory must yield 0 to 2.
        auto& list = items.dictionaries[static_cast<std::size_t>(MstCommonItemData::ToCategory(row.id))];
        bool repeated = std::any_of(list.begin(), list.end(), [&](const AmountData& a) { return a.itemId == row.id; });
        if (repeated) {
            engine::Log::Dev("master data: MstUserInitialData lists '" + row.id + "' twice; the first is kept");
            continue;
        }
        list.push_back({row.id, row.amount});
    }

    StatusData status;
    // This order puts change buttons ahead of support buttons in buttonGrowth.
    for (auto c : {MstCommonItemData::Category::Change, MstCommonItemData::Category::Support}) {
        for (const AmountData& a : items.Get(c)) status.buttonGrowth.push_back({a.itemId, 1});
    }
    status.changeButton = MstCommonItemData::ToItemId(changeButtonType);
    // Every slot gets the explicit empty id, not an empty string.
    status.supportButtons.assign(SupportSlotNum, EmptyItemID);
    return MstUserInitialData(std::move(items), std::move(status));
}
