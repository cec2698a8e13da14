/*
 * Settles the lottery table in one synchronous load and draws prizes from it into the player's
 * items. Initialize subscribes, queries and unsubscribes within a single call, and Draw works on
 * the table pointer this leaves behind, so it fails until a load has succeeded. Draw tests all its
 * conditions before it takes a random number or touches an item.
 */
#include "data/model/lottery_data_base_model.h"

#include "data/master/mst_common_item_data.h"
#include "data/model/item_data_base_model.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

void LotteryDataBaseModel::Initialize() {
    if (!_lotteryDataBase) {
        _initialized = true;
        _onInitialized.Publish(DBResult::Desc::Failure);
        return;
    }
    bool reported = false;
    // Subscribed before the query is sent, because the source answers from inside the query call.
    _onCompleteLoadDataDisposer = _lotteryDataBase->onCompleteQueryGetMstLotteryData().Subscribe(
        [this, &reported](const DBTaskResult<MstLotteryData*>& r) {
            if (reported) return;
            reported = true;
            _lotteryData = r.result.isSuccess() ? r.resultData : nullptr;
            _onCompleteLoadDataDisposer.Dispose();
            _initialized = true;
            _onInitialized.Publish(r.result);
        });
    _lotteryDataBase->QueryGetMstLotteryData();
    // The handler holds a reference to the local `reported`, so the subscription must end before
    // this function returns. A later answer is not heard.
    _onCompleteLoadDataDisposer.Dispose();
    if (!reported) {  // a source that did not answer within its query
        _initialized = true;
        _onInitialized.Publish(DBResult::Desc::Failure);
    }
}

DBTaskResult<std::vector<LotteryData::Item>> LotteryDataBaseModel::Draw(
    const std::string& lotteryDataSetId, ItemDataBaseModel& itemModel, UserStatusDataBaseModel* statusModel,
    engine::Random* random, const std::function<void()>& onCollectNewButton) {
    using Result = DBTaskResult<std::vector<LotteryData::Item>>;
    LotteryDataSet* set = _lotteryData ? _lotteryData->GetLotteryDataSet(lotteryDataSetId) : nullptr;
    if (!set) {
        engine::Log::Dev("lottery: no lottery set " + lotteryDataSetId);
        return Result::Failure();
    }
    // The whole set is checked before drawing: if its second lottery is empty, the first one's
    // prize is not added either.
    for (const LotteryData& lottery : set->datas()) {
        if (lottery.items().empty()) {
            engine::Log::Dev("lottery: set " + lotteryDataSetId + " holds a lottery without prizes");
            return Result::Failure();
        }
    }
    if (!random) {
        engine::World* world = engine::World::Current();
        if (!world) {
            engine::Log::Dev("lottery: no random generator to draw with");
            return Result::Failure();
        }
        random = &world->random();
    }

    std::vector<LotteryData::Item> drawn = set->Draw(*random);
    for (const LotteryData::Item& item : drawn) {
        // Ownership is tested before the add below, which registers the button and would make it
        // look owned.
        if (MstCommonItemData::CanConvertToButtonType(item.itemId()) && !itemModel.HasItem(item.itemId()) &&
            onCollectNewButton) {
            onCollectNewButton();
        }
        itemModel.AddTransactionAddItem(item.itemId(), item.amount(), statusModel);
    }
    return Result::Success(std::move(drawn));
}
