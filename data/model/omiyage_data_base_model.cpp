/*
 * Keeps the master table and the user's captured and viewed flags in memory and writes changed
 * entries back on request. Initialize sends two queries whose answers, in either order, meet in
 * TryFinishInitialize. The setters change the record at once and queue the id; RunTransaction
 * hands the queued entries to the store, and its outcome goes through OnSaved, which empties the
 * queue only on success.
 */
#include "data/model/omiyage_data_base_model.h"

#include <set>

// A null source is tolerated here and reported by Initialize. The load handlers take an answer
// only while loading, and only the first of each kind.
OmiyageDataBaseModel::OmiyageDataBaseModel(IMstOmiyageDataBase* mstOmiyageDataBase,
                                           ITrnUserOmiyageDataBase* userOmiyageDataBase)
    : _mstOmiyageDataBase(mstOmiyageDataBase), _userOmiyageDataBase(userOmiyageDataBase) {
    if (_mstOmiyageDataBase) {
        _disposeres.push_back(_mstOmiyageDataBase->onCompleteQueryGetMstOmiyageData().Subscribe(
            [this](const DBTaskResult<const MstOmiyageData*>& r) {
                if (!_loading || _mstReport) return;
                _mstReport = r;
                TryFinishInitialize();
            }));
    }
    if (_userOmiyageDataBase) {
        _disposeres.push_back(_userOmiyageDataBase->onCompleteQueryGetUserOmiyageData().Subscribe(
            [this](const ITrnUserOmiyageDataBase::GetResult& r) {
                if (!_loading || _userReport) return;
                _userReport = r;
                TryFinishInitialize();
            }));
        _disposeres.push_back(_userOmiyageDataBase->onCompleteQueryUpdateUserOmiyage().Subscribe(
            [this](const DBResult& r) { OnSaved(r); }));
    }
}

void OmiyageDataBaseModel::Initialize() {
    if (!_mstOmiyageDataBase || !_userOmiyageDataBase) {
        _initialized = true;
        _onInitialized.Publish(DBResult::Desc::Failure);
        return;
    }
    // Set before the queries, with the old reports cleared: a source may answer within the call,
    // and the handlers drop what comes while this is false.
    _loading = true;
    _mstReport.reset();
    _userReport.reset();
    _mstOmiyageDataBase->QueryGetMstOmiyageData();
    _userOmiyageDataBase->QueryGetUserOmiyageData();
}

void OmiyageDataBaseModel::TryFinishInitialize() {
    if (!_mstReport || !_userReport) return;
    _loading = false;
    const bool ok = _mstReport->result.isSuccess() && _userReport->result.isSuccess() && _userReport->resultData;
    if (_mstReport->result.isSuccess()) _mstData = _mstReport->resultData;
    // A failed read leaves an empty record, whereas a failed master read keeps the table loaded
    // earlier, if there was one.
    _userOmiyageData = (_userReport->result.isSuccess() && _userReport->resultData) ? std::move(*_userReport->resultData)
                                                                                   : TrnUserOmiyageData();
    _mstReport.reset();
    _userReport.reset();
    // True after a failure too; the published result tells the two apart. The state is complete
    // before publishing, so a subscriber can read it.
    _initialized = true;
    _onInitialized.Publish(ok ? DBResult::Desc::Success : DBResult::Desc::Failure);
}

bool OmiyageDataBaseModel::ContainsOmiyage(const std::string& omiyageId) const {
    return _mstData && _mstData->ContainsOmiyage(omiyageId);
}

// Changing a flag back and forth queues the id twice; RunTransaction drops the repeats.
void OmiyageDataBaseModel::SetCaptured(const std::string& omiyageId, bool flag) {
    if (_userOmiyageData.GetData(omiyageId).SetCaptured(flag)) _updateOmiyageIds.push_back(omiyageId);
}

void OmiyageDataBaseModel::SetViewed(const std::string& omiyageId, bool flag) {
    if (_userOmiyageData.GetData(omiyageId).SetViewed(flag)) _updateOmiyageIds.push_back(omiyageId);
}

bool OmiyageDataBaseModel::IsCaptured(const std::string& omiyageId) {
    return _userOmiyageData.GetData(omiyageId).isCaptured();
}

bool OmiyageDataBaseModel::IsViewed(const std::string& omiyageId) {
    return _userOmiyageData.GetData(omiyageId).isViewed();
}

void OmiyageDataBaseModel::RunTransaction() {
    // Has to precede the early returns, since OnSaved ignores a result while no transaction is
    // busy.
    _isBusyTransaction = true;
    if (_updateOmiyageIds.empty()) return OnSaved(DBResult::Desc::Success);
    if (!_userOmiyageDataBase) return OnSaved(DBResult::Desc::Failure);
    std::set<std::string> seen;
    std::vector<const IReadOnlyTrnUserOmiyageData*> entries;
    for (const auto& id : _updateOmiyageIds) {
        // A queue of a, b, a gives the entries a and b. They point into the record, so the store
        // sees the flags as they are now, not as when queued.
        if (seen.insert(id).second) entries.push_back(&_userOmiyageData.GetData(id));
    }
    _userOmiyageDataBase->QueryUpdateUserOmiyageData(entries);
    // A store that did not answer leaves the queue for the next attempt.
    if (_isBusyTransaction) OnSaved(DBResult::Desc::Failure);
}

// Takes the first result of a transaction and ignores later ones.
void OmiyageDataBaseModel::OnSaved(const DBResult& result) {
    if (!_isBusyTransaction) return;
    _isBusyTransaction = false;
    if (result.isSuccess()) _updateOmiyageIds.clear();
    _onCompleteUpdateOmiyageData.Publish(result);
}

void OmiyageDataBaseModel::Dispose() {
    for (auto& s : _disposeres) s.Dispose();
    _disposeres.clear();
    _mstOmiyageDataBase = nullptr;
    _userOmiyageDataBase = nullptr;
    _mstData = nullptr;
    _userOmiyageData = TrnUserOmiyageData();
    _onInitialized.Dispose();
    _onCompleteUpdateOmiyageData.Dispose();
}
