/*
 * Converts each lottery asset row set into a LotteryDataSet and finds the sets by id.
 */
#include "data/master/mst_lottery_data.h"

#include "data/master/master_lookup.h"

MstLotteryData::MstLotteryData(const AssetDictionary& lotteryDict) {
    for (const auto& [id, categories] : lotteryDict) {
        std::vector<LotteryData> datas;
        datas.reserve(categories.categoryData.size());
        for (const LotteryData::ItemDatas& row : categories.categoryData) datas.emplace_back(row.itemData);
        _dataSetDict.Add(id, LotteryDataSet(std::move(datas)));
    }
}

// Reuses the const lookup and its miss report. The cast only gives back the write access that a
// non-const caller already has to this table's sets.
LotteryDataSet* MstLotteryData::GetLotteryDataSet(const std::string& lotteryDataSetId) {
    return const_cast<LotteryDataSet*>(std::as_const(*this).GetLotteryDataSet(lotteryDataSetId));
}

const LotteryDataSet* MstLotteryData::GetLotteryDataSet(const std::string& lotteryDataSetId) const {
    const LotteryDataSet* s = _dataSetDict.Find(lotteryDataSetId);
    if (s == nullptr) ReportMasterLookupMiss("MstLotteryData", lotteryDataSetId);
    return s;
}
