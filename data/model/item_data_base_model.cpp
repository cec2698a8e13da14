/*
 * Keeps the user's items and present box in memory, together with the master tables that describe
 * them, and saves changes in one transaction of three parts. Initialize gathers five load reports
 * and publishes a single result. The AddTransaction methods change memory at once and note ids in
 * three lists: updated items, distributed presents and received presents. RunTransaction sends
 * those lists to the stores and clears each one whose write succeeded. The four currency counters
 * follow the item record, so code that changes an amount must also refresh them.
 */
#include "data/model/item_data_base_model.h"

#include <algorithm>

#include "data/model/user_status_data_base_model.h"
#include "data/store/store_clock.h"
#include "engine/core/log.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Keeps an id listed once however often its item changes. The save looks up the current amount by
// id, so one entry carries all the changes made so far.
void AppendOnce(std::vector<std::string>& list, const std::string& id) {
    if (!Contains(list, id)) list.push_back(id);
}

// Returned by reference while no table is loaded, so callers get an empty table and need no null
// check. They live as long as the program, which keeps those references valid.
const MstCommonItemData kEmptyCommonItemData;
const MstButtonItemData kEmptyButtonItemData;

}  // namespace

// Subscribes to the sources that are present; a null one is skipped here and later counts as a
// failed load or a failed write. The handlers capture this, so the subscriptions must be ended
// before the model goes away.
ItemDataBaseModel::ItemDataBaseModel(IMstCommonItemDataBase* commonItemDataBase, IUserItemDataBase* userItemDataBase,
                                     IMstPresentDataBase* presentDataBase,
                                     IUserPresentBoxDataBase* userPresentBoxDataBase,
                                     IMstButtonItemDataBase* mstButtonItemDataBase)
    : _commonItemDataBase(commonItemDataBase),
      _userItemDataBase(userItemDataBase),
      _presentDataBase(presentDataBase),
      _userPresentBoxDataBase(userPresentBoxDataBase),
      _mstButtonItemDataBase(mstButtonItemDataBase) {
    _distributePresents.reserve(_TRANSACTION_BUFFER);
    _recievePresents.reserve(_TRANSACTION_BUFFER);
    _updatedItems.reserve(_TRANSACTION_BUFFER);

    // The transaction parts.
    if (_userItemDataBase) {
        // These handlers stay subscribed for the model's whole life, so they may hear writes that
        // are not part of its transaction. OnPartReport drops a report unless its part is being
        // awaited.
        _disposeres.push_back(_userItemDataBase->onCompleteQueryUpdateUserItemData().Subscribe(
            [this](const DBResult& r) { OnPartReport(UpdateItem, r); }));
    }
    if (_userPresentBoxDataBase) {
        _disposeres.push_back(_userPresentBoxDataBase->onCompleteQueryDistributePresent().Subscribe(
            [this](const DBResult& r) { OnPartReport(DistributePresent, r); }));
        _disposeres.push_back(_userPresentBoxDataBase->onCompleteQueryRecievePresent().Subscribe(
            [this](const DBResult& r) { OnPartReport(RecievePresent, r); }));
    }

    // The five load reports.
    if (_commonItemDataBase) {
        _disposeres.push_back(_commonItemDataBase->onCompleteQueryGetMstCommonItemData().Subscribe(
            [this](const DBTaskResult<const MstCommonItemData*>& r) {
                // The first report for a slot wins, and anything outside a load is ignored. The
                // check comes before _loaded is touched, so a second answer cannot replace data
                // already accepted.
                if (!_loading || _loadReports[CommonItem]) return;
                if (r.result.isSuccess()) _loaded.mstCommonItemData = r.resultData;
                // A success that brings no data is recorded as a failure, since the model would
                // have nothing to work with.
                OnLoadReport(CommonItem, r.result.isSuccess() && r.resultData);
            }));
    }
    if (_presentDataBase) {
        _disposeres.push_back(_presentDataBase->onCompleteQueryGetMstPresentData().Subscribe(
            [this](const DBTaskResult<const MstPresentData*>& r) {
                if (!_loading || _loadReports[Present]) return;
                if (r.result.isSuccess()) _loaded.mstPresentData = r.resultData;
                OnLoadReport(Present, r.result.isSuccess() && r.resultData);
            }));
    }
    if (_userItemDataBase) {
        _disposeres.push_back(_userItemDataBase->onCompleteQueryGetUserItemData().Subscribe(
            [this](const IUserItemDataBase::GetResult& r) {
                if (!_loading || _loadReports[UserItem]) return;
                if (r.result.isSuccess()) _loaded.userItemData = r.resultData;
                OnLoadReport(UserItem, r.result.isSuccess() && r.resultData);
            }));
    }
    if (_userPresentBoxDataBase) {
        _disposeres.push_back(_userPresentBoxDataBase->onCompleteQueryGetPresentBoxData().Subscribe(
            [this](const IUserPresentBoxDataBase::GetResult& r) {
                if (!_loading || _loadReports[PresentBox]) return;
                if (r.result.isSuccess()) _loaded.userPresentBoxData = r.resultData;
                OnLoadReport(PresentBox, r.result.isSuccess() && r.resultData);
            }));
    }
    if (_mstButtonItemDataBase) {
        _disposeres.push_back(_mstButtonItemDataBase->onCompleteQueryGetMstButtonItemData().Subscribe(
            [this](const DBTaskResult<const MstButtonItemData*>& r) {
                if (!_loading || _loadReports[ButtonItem]) return;
                if (r.result.isSuccess()) _loaded.mstButtonItemData = r.resultData;
                OnLoadReport(ButtonItem, r.result.isSuccess() && r.resultData);
            }));
    }
}

// Sends the queries in turn and has finished loading by the time it returns. The reports are reset
// first, so nothing from an earlier load can complete this one.
void ItemDataBaseModel::Initialize() {
    _loading = true;
    _loadReports = {};
    _loaded = InitializeResult{};
    if (_commonItemDataBase) _commonItemDataBase->QueryGetMstCommonItemData();
    if (_presentDataBase) _presentDataBase->QueryGetMstPresentData();
    if (_userItemDataBase) _userItemDataBase->QueryGetUserItemData();
    if (_userPresentBoxDataBase) _userPresentBoxDataBase->QueryGetPresentBoxData();
    if (_mstButtonItemDataBase) _mstButtonItemDataBase->QueryGetMstButtomItemData();
    // If all five sources answered inside their queries, the last report has already published the
    // result, and going on would publish it a second time.
    if (!_loading) return;
    // A missing source, or one that did not answer within its query.
    for (auto& r : _loadReports) {
        // Only empty slots become false; reports that did arrive keep their value. With a missing
        // button table, for example, four successes and one false give an overall Failure, but the
        // other four data sets are still taken over.
        if (!r) r = false;
    }
    // Only serves to run the completion step. The slot for CommonItem is filled by now, so the
    // false passed here does not overwrite it.
    OnLoadReport(CommonItem, false);
}

void ItemDataBaseModel::OnLoadReport(Load which, bool success) {
    if (!_loadReports[which]) _loadReports[which] = success;
    for (const auto& r : _loadReports) {
        if (!r) return;
    }
    _loading = false;
    const bool all = std::all_of(_loadReports.begin(), _loadReports.end(), [](const auto& r) { return *r; });
    // Moved out and reset before the result is published, so a subscriber that starts another load
    // does not mix its data with this one.
    InitializeResult result = std::move(_loaded);
    _loaded = InitializeResult{};
    result.result = all ? DBResult::Desc::Success : DBResult::Desc::Failure;
    HandleInitialize(std::move(result));
}

// Takes over whatever was loaded, even on failure: missing master tables become null and missing
// user data becomes an empty record. The model therefore counts as initialized in both cases, and
// only the published result tells them apart.
void ItemDataBaseModel::HandleInitialize(InitializeResult result) {
    _mstCommonItemData = result.mstCommonItemData;
    _mstPresentData = result.mstPresentData;
    _mstButtonItemData = result.mstButtonItemData;
    _userItemData = result.userItemData ? std::move(*result.userItemData) : TrnUserItemData();
    _userPresentBoxData = result.userPresentBoxData ? std::move(*result.userPresentBoxData) : TrnUserPresentBoxData();
    _initialized = true;
    // The counters are filled before the result goes out, so a subscriber to onInitialized already
    // reads the right amounts.
    for (const auto* id : {&MstCommonItemData::ItemIdKanee, &MstCommonItemData::ItemIdKedamaito,
                           &MstCommonItemData::ItemIdTicket, &MstCommonItemData::ItemIdTicketRare}) {
        TryApplyToReactiveProperty(*id);
    }
    _onInitialized.Publish(result.result);
}

// Copies an item's amount from the record into its observable counter. Items other than the four
// currencies have no counter and leave the method early, so callers can pass an id of any kind.
void ItemDataBaseModel::TryApplyToReactiveProperty(const std::string& itemId) {
    engine::rx::ReactiveProperty<int>* counter = nullptr;
    if (itemId == MstCommonItemData::ItemIdKanee) counter = &_kanee;
    else if (itemId == MstCommonItemData::ItemIdKedamaito) counter = &_kedamaito;
    else if (itemId == MstCommonItemData::ItemIdTicket) counter = &_ticket;
    else if (itemId == MstCommonItemData::ItemIdTicketRare) counter = &_ticketRare;
    if (!counter) return;
    // A currency the record lacks (an item file lost while the status file
    // stayed) is registered at 0 in memory; it reaches the file with its
    // first change.
    if (!_userItemData.HasItem(Category::Resource, itemId)) _userItemData.RegisterNewItem(Category::Resource, itemId, 0);
    // Reads the amount back from the record instead of taking it from the caller, so the counter
    // shows what the record really holds after the change.
    counter->SetValue(GetAmount(itemId));
}

const MstCommonItemData& ItemDataBaseModel::mstCommonData() const {
    return _mstCommonItemData ? *_mstCommonItemData : kEmptyCommonItemData;
}

const MstButtonItemData& ItemDataBaseModel::mstButtonItemData() const {
    return _mstButtonItemData ? *_mstButtonItemData : kEmptyButtonItemData;
}

const MstPresentData::Data* ItemDataBaseModel::GetMstPresentData(const std::string& presentId) const {
    return _mstPresentData ? _mstPresentData->GetData(presentId) : nullptr;
}

const MstCommonItemData::Data* ItemDataBaseModel::GetMstItemCommonData(const std::string& itemId) const {
    return _mstCommonItemData ? _mstCommonItemData->GetData(itemId) : nullptr;
}

// An item the user does not own gives 0, the same as an owned item whose amount is 0. Use HasItem
// on the record where the difference matters.
std::int32_t ItemDataBaseModel::GetAmount(const std::string& itemId) const {
    const auto* d = _userItemData.GetAmountData(itemId);
    return d ? d->amount() : 0;
}

// Adds to an owned item or registers a new one with value as its starting amount. The status model
// is needed only in the second case, where a new item may bring a button with it.
void ItemDataBaseModel::AddTransactionAddItem(const std::string& itemId, std::int32_t value,
                                              UserStatusDataBaseModel* statusModel) {
    AppendOnce(_updatedItems, itemId);
    const Category category = TrnUserItemData::CategoryOf(itemId);
    if (_userItemData.HasItem(category, itemId)) {
        _userItemData.AddItem(category, itemId, value);
    } else {
        AddTransactionRegisterNewItem(itemId, value, statusModel);
    }
    TryApplyToReactiveProperty(itemId);
}

// Refuses an owned item and leaves its amount alone, so a repeated call cannot reset it. The false
// return is the only sign to the caller apart from the log line.
bool ItemDataBaseModel::AddTransactionRegisterNewItem(const std::string& itemId, std::int32_t amount,
                                                      UserStatusDataBaseModel* statusModel) {
    const Category category = TrnUserItemData::CategoryOf(itemId);
    if (_userItemData.HasItem(category, itemId)) {
        engine::Log::Dev("item model: " + itemId + " is already owned and cannot be registered again");
        return false;
    }
    AppendOnce(_updatedItems, itemId);
    _userItemData.RegisterNewItem(category, itemId, amount);
    // Items of these two categories also get a button, queued on the status model. This model's
    // RunTransaction does not write that part, so the status model has to save it. Without a
    // status model the item is registered alone.
    if ((category == Category::Change || category == Category::Support) && statusModel) {
        statusModel->AddTransactionRegisterNewButton(itemId);
    }
    TryApplyToReactiveProperty(itemId);
    return true;
}

void ItemDataBaseModel::AddTransactionDistributePresent(const std::string& presentId) {
    // A present already queued or lying in the box is not added again. One that is taken out of
    // the box before the save is still refused, because its id stays in _distributePresents until
    // the write succeeds.
    if (Contains(_distributePresents, presentId) || _userPresentBoxData.HasPresent(presentId)) return;
    _distributePresents.push_back(presentId);
    _userPresentBoxData.Add(PresentItemData(presentId, StoreClock::LocalNowSeconds()));
}

bool ItemDataBaseModel::AddTransactionRecievePresent(const std::string& presentId,
                                                     UserStatusDataBaseModel* statusModel) {
    return ReceivePresent(presentId, statusModel, true);
}

// Grants the present's item without taking anything out of the box, for presents that never went
// through it.
bool ItemDataBaseModel::AddTransactionRecievePresentDirectly(const std::string& presentId,
                                                             UserStatusDataBaseModel* statusModel) {
    return ReceivePresent(presentId, statusModel, false);
}

bool ItemDataBaseModel::ReceivePresent(const std::string& presentId, UserStatusDataBaseModel* statusModel,
                                       bool fromBox) {
    // A present already received since the last successful save reports true but grants nothing
    // more, so a repeated call cannot pay out twice. The protection lasts until the save empties
    // the list.
    if (Contains(_recievePresents, presentId)) return true;
    const MstPresentData::Data* present = GetMstPresentData(presentId);
    // Checked before the id is queued, so an unknown present leaves no trace in the lists.
    if (!present) {
        engine::Log::Dev("item model: unknown present " + presentId);
        return false;
    }
    _recievePresents.push_back(presentId);
    AddTransactionAddItem(present->itemId(), present->amount(), statusModel);
    if (fromBox) _userPresentBoxData.Remove(presentId);
    return true;
}

// Runs the three parts in order and publishes one combined result before returning. Results are
// only collected while the parts run, so a fast answer from the first cannot end the transaction
// early.
void ItemDataBaseModel::RunTransaction() {
    _isBusyTransaction = true;
    _partResults = {};
    _awaiting = {};

    // Each part reports within its query; a part with nothing to write, or
    // without a store, reports at once.
    auto runPart = [this](Part part, bool empty, bool hasStore, const auto& query) {
        // Nothing is awaited for a part that skips its query, so the report is passed as direct to
        // get past the check in OnPartReport.
        if (empty) return OnPartReport(part, DBResult::Desc::Success, true);
        if (!hasStore) return OnPartReport(part, DBResult::Desc::Failure, true);
        // Set before the query because the store may answer inside it, and an answer to a part
        // that is not awaited is dropped.
        _awaiting[part] = true;
        query();
        // A store that did not answer within its query.
        if (_awaiting[part]) OnPartReport(part, DBResult::Desc::Failure);
    };
    runPart(UpdateItem, _updatedItems.empty(), _userItemDataBase != nullptr, [this] {
        std::vector<const IReadOnlyTrnUserItemDataAmount*> datas;
        datas.reserve(_updatedItems.size());
        for (const auto& id : _updatedItems) {
            // An id without an amount entry in the record is left out, so the store never receives
            // a null pointer.
            if (const auto* d = _userItemData.GetAmountData(id)) datas.push_back(d);
        }
        _userItemDataBase->QueryUpdateUserItemData(datas);
    });
    runPart(DistributePresent, _distributePresents.empty(), _userPresentBoxDataBase != nullptr,
            [this] { _userPresentBoxDataBase->QueryDistributePresent(_distributePresents); });
    // Runs after the distribution part, so a present that was both distributed and received since
    // the last save is put in the box before its receipt is written.
    runPart(RecievePresent, _recievePresents.empty(), _userPresentBoxDataBase != nullptr,
            [this] { _userPresentBoxDataBase->QueryRecievedPresent(_recievePresents); });
    TryFinishTransaction();
}

void ItemDataBaseModel::OnPartReport(Part part, const DBResult& result, bool direct) {
    if (!direct && !_awaiting[part]) return;  // not this part's write, or a second report
    _awaiting[part] = false;
    _partResults[part] = result;
}

void ItemDataBaseModel::TryFinishTransaction() {
    if (!_isBusyTransaction) return;
    for (const auto& r : _partResults) {
        if (!r) return;
    }
    _isBusyTransaction = false;
    DBResult result;
    // Indexed by Part, so the order must follow that enumeration. A swapped pair would clear a
    // list whose write had failed.
    std::vector<std::string>* lists[PartCount] = {&_updatedItems, &_distributePresents, &_recievePresents};
    for (int p = 0; p < PartCount; ++p) {
        // Each list depends on its own part. If only the distribution fails, items and receipts
        // are cleared, _distributePresents stays for the next run, and Failure is published. With
        // several failures, the first in part order is the one reported.
        if (_partResults[p]->isSuccess()) {
            lists[p]->clear();
        } else if (result.isSuccess()) {
            result = *_partResults[p];
        }
    }
    // State is reset before publishing, so a subscriber may start the next transaction from its
    // handler.
    _partResults = {};
    _onCompleteRunTransaction.Publish(result);
}

// Ends the subscriptions first, so no handler runs on pointers that are being cleared. Unsaved
// changes drop off the lists. The user records stay in memory, so GetAmount keeps answering, while
// the master getters fall back to empty tables or null.
void ItemDataBaseModel::Dispose() {
    for (auto& s : _disposeres) s.Dispose();
    _disposeres.clear();
    _commonItemDataBase = nullptr;
    _userItemDataBase = nullptr;
    _presentDataBase = nullptr;
    _userPresentBoxDataBase = nullptr;
    _mstButtonItemDataBase = nullptr;
    _mstCommonItemData = nullptr;
    _mstPresentData = nullptr;
    _mstButtonItemData = nullptr;
    _distributePresents.clear();
    _recievePresents.clear();
    _updatedItems.clear();
    _onInitialized.Dispose();
    _onCompleteRunTransaction.Dispose();
}
