// LotteryDataBaseModel: the lottery master table for the run and the draw of a
// lottery set: one prize per lottery of the set, each added to the player's
// items as a transaction (nothing is written until the caller runs the item,
// status and mission transactions). The caller pays the draw's price itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/db_task_result.h"
#include "data/master/master_data_sources.h"
#include "data/query_completion.h"
#include "engine/core/random.h"
#include "engine/rx/subscription.h"

class ItemDataBaseModel;
class UserStatusDataBaseModel;

class LotteryDataBaseModel {
public:
    // The source is not owned and must outlive Initialize.
    explicit LotteryDataBaseModel(IMstLotteryDataBase* lotteryDataBase) : _lotteryDataBase(lotteryDataBase) {}

    // Loads the table and reports the source's result before it returns.
    void Initialize();
    engine::rx::Observable<DBResult> onInitialized() const { return _onInitialized.AsObservable(); }
    bool initialized() const { return _initialized; }
    // Null when the table did not load.
    MstLotteryData* lotteryData() const { return _lotteryData; }

    // Draws the set and adds every prize to the items: a button the player
    // does not own yet first tells the mission model (AddTransactionCollect-
    // ButtonNum), then the amount is added (registering the button). Returns
    // the prizes in set order. A set the table lacks, or one holding a lottery
    // without prizes, draws nothing and changes nothing (Failure, no prizes).
    // The random numbers come from `random`, or else from the current
    // World's shared generator.
    template <class MissionModel>
    std::vector<LotteryData::Item> DrawAndAddTransaction(const std::string& lotteryDataSetId,
                                                         ItemDataBaseModel& itemModel,
                                                         UserStatusDataBaseModel* statusModel,
                                                         MissionModel* missionModel, engine::Random* random = nullptr) {
        return Draw(lotteryDataSetId, itemModel, statusModel, random, [missionModel] {
                   if (missionModel) missionModel->AddTransactionCollectButtonNum();
               }).resultData;
    }

    // The same with the result: Failure when nothing could be drawn.
    DBTaskResult<std::vector<LotteryData::Item>> Draw(const std::string& lotteryDataSetId,
                                                      ItemDataBaseModel& itemModel,
                                                      UserStatusDataBaseModel* statusModel, engine::Random* random,
                                                      const std::function<void()>& onCollectNewButton);

private:
    engine::rx::Subscription _onCompleteLoadDataDisposer;
    IMstLotteryDataBase* _lotteryDataBase = nullptr;
    MstLotteryData* _lotteryData = nullptr;
    QueryCompletion<DBResult> _onInitialized;
    bool _initialized = false;
};
