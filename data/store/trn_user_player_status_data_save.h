// TrnUserPlayerStatusDataSave: the player status store,
// "trn_sync_user_status.json":
//   "growth/player/rank", "growth/player/totalExp"   int
//   "growth/button/" + item id + "/level"            int, one per button
//   "equip/changeButton", "equip/support0".."3"      string ("null": empty)
//   "forConfirmExistValue"                           bool true (creation only)
// Each QueryX reports on onCompleteQueryX before it returns.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/db_task_result.h"
#include "data/ld_util.h"
#include "data/query_completion.h"
#include "data/store/trn_user_player_status_data.h"
#include "engine/rx/observable.h"

// Pairs each query with an observable that carries its result. Subscribe before calling the query:
// the result is published during the call, and a later subscriber can't count on receiving it.
class ITrnUserPlayerStatusDataBase {
public:
    using GetResult = DBTaskResult<std::optional<TrnUserPlayerStatusData>>;

    virtual ~ITrnUserPlayerStatusDataBase() = default;
    virtual void QueryCreateNewUserStatusData(const TrnUserPlayerStatusData& data) = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryCreateNewUserStatusData() const = 0;
    virtual void QueryConfirmUserPlayerStatusDataExist() = 0;
    // The outer result tells whether the check worked, and resultData whether the data exists;
    // look at the first before trusting the second.
    virtual engine::rx::Observable<DBTaskResult<bool>> onCompleteQueryConfirmUserPlayerStatusDataExist() const = 0;
    virtual void QueryGetUserStatusData() = 0;
    virtual engine::rx::Observable<GetResult> onCompleteQueryGetUserStatusData() const = 0;
    virtual void QueryUpdatePlayerGrowthData(const IReadOnlyTrnUserPlayerGrowthData& data) = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryUpdatePlayerGrowthData() const = 0;
    virtual void QueryUpdateButtonGrowthData(const std::vector<const IReadOnlyTrnUserButtonGrowthData*>& datas) = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryUpdateButtonGrowthData() const = 0;
    virtual void QueryUpdateEquipmentItemData(const IReadOnlyTrnUserEquipmentItemData& data) = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryUpdateEquipmentItemData() const = 0;
    virtual void Dispose() = 0;
};

// Keeps no copy of the player record: a read builds a new one from the file, and a write takes its
// values from the arguments. Callers hold the record, edit it, and pass the changed part back.
class TrnUserPlayerStatusDataSave : public ITrnUserPlayerStatusDataBase {
public:
    // The file name without its extension. Renaming it would leave existing saves unread.
    static inline const std::string _UserStatusRootNodeName = "trn_sync_user_status";

    // The item ids of the 33 button kinds, in kind-value order: only these
    // ids' level keys are loaded.
    static const std::vector<std::string>& ButtonKindItemIds();
    // Item ids contain a slash themselves: "support/life" gives
    // "growth/button/support/life/level". Build the key here and don't split it on slashes to get
    // the id back.
    static std::string ButtonLevelKey(const std::string& itemId) { return "growth/button/" + itemId + "/level"; }
    // Slots count from 0, so the fourth slot is "equip/support3".
    static std::string SupportSlotKey(std::size_t slot) { return "equip/support" + std::to_string(slot); }
    static DBResult ToDBResult(bool isCompleted) { return DBResult::FromCompleted(isCompleted); }

    explicit TrnUserPlayerStatusDataSave(std::string userId);

    // Doesn't look for existing data first, so keys already in the file are overwritten with the
    // values passed in. Run the existence query beforehand when a player's progress may be there.
    void QueryCreateNewUserStatusData(const TrnUserPlayerStatusData& data) override;
    engine::rx::Observable<DBResult> onCompleteQueryCreateNewUserStatusData() const override {
        return _onCreateNewData.AsObservable();
    }
    // Asks about saved data only and doesn't build a record, so a positive answer is no promise
    // that QueryGetUserStatusData will succeed.
    void QueryConfirmUserPlayerStatusDataExist() override;
    engine::rx::Observable<DBTaskResult<bool>> onCompleteQueryConfirmUserPlayerStatusDataExist() const override {
        return _onConfirmDataExist.AsObservable();
    }
    // Failure when the load fails, when rank, experience, the change button
    // or slots 0..2 are missing, or when a read key holds another type. A
    // missing slot 3 reads as empty.
    void QueryGetUserStatusData() override;
    engine::rx::Observable<GetResult> onCompleteQueryGetUserStatusData() const override {
        return _onGetData.AsObservable();
    }
    // Writes rank and experience together and leaves the button levels and equipment in the file
    // as they are.
    void QueryUpdatePlayerGrowthData(const IReadOnlyTrnUserPlayerGrowthData& data) override;
    engine::rx::Observable<DBResult> onCompleteQueryUpdatePlayerGrowthData() const override {
        return _onUpdatePlayerGrowthData.AsObservable();
    }
    // The pointers are read before the call returns and are not kept. Only the buttons listed are
    // written, so passing the one that changed is enough.
    void QueryUpdateButtonGrowthData(const std::vector<const IReadOnlyTrnUserButtonGrowthData*>& datas) override;
    engine::rx::Observable<DBResult> onCompleteQueryUpdateButtonGrowthData() const override {
        return _onUpdateButtonGrowthData.AsObservable();
    }
    // Writes the change button and every slot in the list, including those holding "null"; that is
    // how a slot gets emptied in the file.
    void QueryUpdateEquipmentItemData(const IReadOnlyTrnUserEquipmentItemData& data) override;
    engine::rx::Observable<DBResult> onCompleteQueryUpdateEquipmentItemData() const override {
        return _onUpdateEquipmentItemData.AsObservable();
    }
    // Final: nothing recreates _ldUtil, so queries made afterwards do nothing and publish nothing.
    void Dispose() override;

private:
    // Returns nullopt only when there are no values at all. Otherwise it always yields a record,
    // with first-run values in place of missing or mistyped ones, and button levels simply left
    // out.
    std::optional<TrnUserPlayerStatusData> BuildRecord(const LDUtil::Dictionary& values) const;

    // One completion object per query, so a subscriber to one kind of query isn't notified by
    // another.
    QueryCompletion<DBTaskResult<bool>> _onConfirmDataExist;
    QueryCompletion<GetResult> _onGetData;
    QueryCompletion<DBResult> _onUpdatePlayerGrowthData;
    QueryCompletion<DBResult> _onUpdateButtonGrowthData;
    QueryCompletion<DBResult> _onUpdateEquipmentItemData;
    QueryCompletion<DBResult> _onCreateNewData;
    // Null after Dispose, and each query tests for that before using it.
    std::unique_ptr<LDUtil> _ldUtil;
    std::string _userId;
};
