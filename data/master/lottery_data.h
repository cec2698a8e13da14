// One lottery (a list of prizes with win chances) and a set of lotteries that
// draws one prize from each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/serialization.h"

class LotteryData {
public:
    class Item {
    public:
        Item() = default;
        Item(std::string itemId, std::int32_t amount, std::int32_t percentage)
            : _itemId(std::move(itemId)), _amount(amount), _percentage(percentage) {}

        const std::string& itemId() const { return _itemId; }
        std::int32_t amount() const { return _amount; }
        // The chance in percent that one roll wins this prize.
        std::int32_t percentage() const { return _percentage; }

        void Serialize(engine::Archive& ar) {
            ar("_itemId", _itemId);
            ar("_amount", _amount);
            ar("_percentage", _percentage);
        }

    private:
        std::string _itemId;
        std::int32_t _amount = 0;
        std::int32_t _percentage = 0;
    };

    // The asset's record of one lottery.
    struct ItemDatas {
        std::vector<Item> itemData;
        void Serialize(engine::Archive& ar) { ar("itemData", itemData); }
    };

    // The asset's record of one set.
    struct CategoryDatas {
        std::vector<ItemDatas> categoryData;
        void Serialize(engine::Archive& ar) { ar("categoryData", categoryData); }
    };

    static constexpr int MaxPasses = 100;

    LotteryData() = default;
    explicit LotteryData(std::vector<Item> items) : _items(std::move(items)) {}

    // Shuffles the prizes in place (the order stays for the next draw), then
    // rolls each in turn for up to MaxPasses passes; after that the first
    // prize wins. Null (and a development-log line) when there is no prize.
    const Item* Draw(engine::Random& random);
    const std::vector<Item>& items() const { return _items; }

private:
    std::vector<Item> _items;
};

class LotteryDataSet {
public:
    LotteryDataSet() = default;
    explicit LotteryDataSet(std::vector<LotteryData> datas) : _datas(std::move(datas)) {}

    // One prize per lottery, in set order; a lottery without prizes gives none.
    std::vector<LotteryData::Item> Draw(engine::Random& random);
    const std::vector<LotteryData>& datas() const { return _datas; }

private:
    std::vector<LotteryData> _datas;
};
