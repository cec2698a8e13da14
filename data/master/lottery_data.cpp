/*
 * Draws prizes by shuffling a lottery's list and rolling each prize's own percentage in turn, so
 * the chances need not add up to 100.
 */
#include "data/master/lottery_data.h"

#include <utility>

#include "engine/core/log.h"

const LotteryData::Item* LotteryData::Draw(engine::Random& random) {
    if (_items.empty()) {
        engine::Log::Dev("master data: a lottery without prizes was drawn");
        return nullptr;
    }
    // Fisher-Yates from the back: j must stay below k, and slot k - 1 is final after its swap.
    for (int k = static_cast<int>(_items.size()); k >= 2; --k) {
        int j = random.Range(0, k);
        std::swap(_items[static_cast<std::size_t>(j)], _items[static_cast<std::size_t>(k - 1)]);
    }
    for (int pass = 0; pass < MaxPasses; ++pass) {
        for (const Item& item : _items) {
            if (random.Range(0, 100) < item.percentage()) return &item;
        }
    }
    // Reached when no roll won, for instance when every percentage is 0.
    return &_items.front();
}

std::vector<LotteryData::Item> LotteryDataSet::Draw(engine::Random& random) {
    std::vector<LotteryData::Item> out;
    out.reserve(_datas.size());
    for (LotteryData& d : _datas) {
        if (const LotteryData::Item* item = d.Draw(random)) out.push_back(*item);
    }
    return out;
}
