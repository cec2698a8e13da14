/*
 * Creates a new user's item and status data from the initial master data. CreateNewData queries
 * that data, OnMstData works out what to write from it and from the items already on file, and the
 * answers of the two stores meet in TryFinishCreate, which publishes one result. The whole chain
 * has to run inside CreateNewData: if it has not finished when the query returns, the creation
 * counts as a Failure.
 */
#include "data/model/user_initializer_model.h"

#include <vector>

#include "data/ld_util.h"

// Null arguments are accepted and not subscribed to; CreateNewData reports them as a Failure. The
// store handlers take one answer each, and only while a creation is running.
UserInitializerModel::UserInitializerModel(IMstUserInitialDataBase* initialDataBase,
                                           IUserItemDataBase* userItemDataBase,
                                           ITrnUserPlayerStatusDataBase* userPlayerStatusDataBase)
    : _initialDataBase(initialDataBase),
      _userItemDataBase(userItemDataBase),
      _userPlayerStatusDataBase(userPlayerStatusDataBase) {
    if (_initialDataBase) {
        _onGetMstDataDisposer = _initialDataBase->onCompleteQueryGetMstUserInitialData().Subscribe(
            [this](const DBTaskResult<const MstUserInitialData*>& r) { OnMstData(r); });
    }
    if (_userItemDataBase) {
        _onCreateDataDisposer = _userItemDataBase->onCompleteQueryCreateNewUserItemData().Subscribe(
            [this](const DBResult& r) {
                if (!_creating || _itemReport) return;
                _itemReport = r;
                TryFinishCreate();
            });
    }
    if (_userPlayerStatusDataBase) {
        _onCreateStatusDisposer = _userPlayerStatusDataBase->onCompleteQueryCreateNewUserStatusData().Subscribe(
            [this](const DBResult& r) {
                if (!_creating || _statusReport) return;
                _statusReport = r;
                TryFinishCreate();
            });
    }
}

void UserInitializerModel::CreateNewData() {
    if (!_initialDataBase || !_userItemDataBase || !_userPlayerStatusDataBase) {
        _onCreateNewUserData.Publish(DBResult::Desc::Failure);
        return;
    }
    // Set before the query, because the master answer comes inside it and OnMstData ignores
    // answers while this is false.
    _creating = true;
    _itemReport.reset();
    _statusReport.reset();
    _initialDataBase->QueryGetMstUserInitialData();
    if (_creating) {  // a store or source that did not answer within its query
        _creating = false;
        _onCreateNewUserData.Publish(DBResult::Desc::Failure);
    }
}

// On a failed query or a null table neither store is asked to write. Clearing _creating before the
// Failure is published keeps CreateNewData from reporting a second one.
void UserInitializerModel::OnMstData(const DBTaskResult<const MstUserInitialData*>& r) {
    if (!_creating || _itemReport) return;
    if (r.result.isFailure() || !r.resultData) {
        _creating = false;
        _onCreateNewUserData.Publish(DBResult::Desc::Failure);
        return;
    }
    const MstUserInitialData& initial = *r.resultData;

    // The item file as it is now: none when it cannot be read.
    std::optional<TrnUserItemData> existing;
    {
        // The result is used right below, so only an answer given during the query counts.
        auto sub = _userItemDataBase->onCompleteQueryGetUserItemData().Subscribe(
            [&existing](const IUserItemDataBase::GetResult& got) {
                if (got.result.isSuccess() && got.resultData) existing = *got.resultData;
            });
        _userItemDataBase->QueryGetUserItemData();
    }
    const IReadOnlyTrnUserItemData* have = existing ? &*existing : nullptr;

    // Both files reach the disk together; their answers come once both are there.
    LDUtil::Batch batch;
    // Both arguments are built from the items read before this write, so the status does not
    // depend on what the item store does first.
    _userItemDataBase->QueryCreateNewUserItemData(ItemsToWrite(initial, have));
    _userPlayerStatusDataBase->QueryCreateNewUserStatusData(StatusToWrite(initial, have));
}

void UserInitializerModel::TryFinishCreate() {
    if (!_itemReport || !_statusReport) return;
    _creating = false;
    // An item failure is passed on first; otherwise the status result decides, so Success needs
    // both.
    const DBResult result = _itemReport->isFailure() ? *_itemReport : *_statusReport;
    _itemReport.reset();
    _statusReport.reset();
    _onCreateNewUserData.Publish(result);
}

// Picks the initial items that existing does not report through HasItem. An item already held with
// amount 3 is left out even if the initial amount is 10: amounts are neither compared nor added. A
// null existing selects all initial items.
TrnUserItemData UserInitializerModel::ItemsToWrite(const MstUserInitialData& initial,
                                                   const IReadOnlyTrnUserItemData* existing) {
    using Category = MstCommonItemData::Category;
    TrnUserItemData::Dict dicts[3];
    for (auto c : {Category::Change, Category::Support, Category::Resource}) {
        // The category's value serves as the index into dicts and, by cast, as the user data's
        // category, so the three values have to lie in 0 to 2 and mean the same in both enums.
        const auto index = static_cast<std::size_t>(c);
        const auto trnCategory = static_cast<TrnUserItemData::Category>(index);
        for (const auto& item : initial.initialUserItemData().Get(c)) {
            if (existing && existing->HasItem(trnCategory, item.itemId)) continue;
            dicts[index].Add(item.itemId, TrnUserItemData::AmountData(item.itemId, item.amount));
        }
    }
    return TrnUserItemData(std::move(dicts[0]), std::move(dicts[1]), std::move(dicts[2]));
}

TrnUserPlayerStatusData UserInitializerModel::StatusToWrite(const MstUserInitialData& initial,
                                                            const IReadOnlyTrnUserItemData* existing) {
    const auto& status = initial.initialStatus();
    TrnUserButtonGrowthData growth;
    for (const auto& b : status.buttonGrowth) {
        // The level is set only when the registration succeeds, so a refused id does not get its
        // level changed.
        if (growth.RegisterNewButton(b.itemId)) {
            if (auto* d = growth.GetEditableData(b.itemId)) d->UpdateLevel(b.level);
        }
    }
    // Change and support items already on file are registered as well, without a level from the
    // master data; resource items are not. This comes after the initial buttons, so those get
    // their levels first.
    if (existing) {
        for (auto c : {TrnUserItemData::Category::Change, TrnUserItemData::Category::Support}) {
            for (const auto& id : existing->GetItemIds(c)) growth.RegisterNewButton(id);
        }
    }
    std::vector<std::string> slots = status.supportButtons;
    // Brings the list to exactly SupportSlotNum entries: a list one short gets one EmptyItemID at
    // its end, and a longer one loses its tail.
    slots.resize(MstUserInitialData::SupportSlotNum, MstUserInitialData::EmptyItemID);
    return TrnUserPlayerStatusData(TrnUserPlayerGrowthData(status.rank, status.totalExp), std::move(growth),
                                   TrnUserEquipmentItemData(status.changeButton, std::move(slots)));
}

// Unsubscribes before clearing the pointers; afterwards CreateNewData takes its null branch and
// queries nothing.
void UserInitializerModel::Dispose() {
    _onGetMstDataDisposer.Dispose();
    _onCreateDataDisposer.Dispose();
    _onCreateStatusDisposer.Dispose();
    _initialDataBase = nullptr;
    _userItemDataBase = nullptr;
    _userPlayerStatusDataBase = nullptr;
    _onCreateNewUserData.Dispose();
}
