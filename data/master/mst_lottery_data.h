// The lottery sets by id. Draws reorder the sets' prizes for the rest of the run.
#pragma once

#include <string>

#include "data/master/lottery_data.h"
#include "engine/assets/ordered_dictionary.h"

class MstLotteryData {
public:
    static inline const std::string IdKaneeGacha = "kanee";
    static inline const std::string IdKedamaitoGacha = "kedamaito";
    static inline const std::string IdOtakaraGacha = "otakara";

    using AssetDictionary = engine::OrderedDictionary<std::string, LotteryData::CategoryDatas>;

    MstLotteryData() = default;
    // One LotteryData per category row, in row order, per set.
    explicit MstLotteryData(const AssetDictionary& lotteryDict);

    // Null (and a development-log line) for a set the table lacks.
    LotteryDataSet* GetLotteryDataSet(const std::string& lotteryDataSetId);
    const LotteryDataSet* GetLotteryDataSet(const std::string& lotteryDataSetId) const;
    bool ContainsLotteryDataSet(const std::string& id) const { return _dataSetDict.Contains(id); }

private:
    engine::OrderedDictionary<std::string, LotteryDataSet> _dataSetDict;
};
