/*
 * Loads the fit-album master table and the user's record side by side, then keeps the record in
 * memory and saves changed entries on request. Initialize sends both queries and the result is
 * published once both reports are in. Flag setters change the record at once and queue the id;
 * RunTransaction hands the queued entries to the store and OnSaved closes the transaction. The
 * sources are held as plain pointers, and either may be null.
 */
#include "data/model/fit_album_data_base_model.h"

#include <set>

FitAlbumDataBaseModel::FitAlbumDataBaseModel(IMstFitAlbumDataBase* mstFitAlbumDataBase,
                                           ITrnUserFitAlbumDataBase* userFitAlbumDataBase)
    : _mstFitAlbumDataBase(mstFitAlbumDataBase), _userFitAlbumDataBase(userFitAlbumDataBase) {
    if (_mstFitAlbumDataBase) {
        _disposeres.push_back(_mstFitAlbumDataBase->onCompleteQueryGetMstFitAlbumData().Subscribe(
            [this](const DBTaskResult<const MstFitAlbumData*>& r) {
                // Takes only the first report of a running load. Answers that arrive outside a
                // load, or twice, leave the data untouched.
                if (!_loading || _mstReport) return;
                _mstReport = r;
                TryFinishInitialize();
            }));
    }
    if (_userFitAlbumDataBase) {
        _disposeres.push_back(_userFitAlbumDataBase->onCompleteQueryGetUserFitAlbumData().Subscribe(
            [this](const ITrnUserFitAlbumDataBase::GetResult& r) {
                if (!_loading || _userReport) return;
                _userReport = r;
                TryFinishInitialize();
            }));
        _disposeres.push_back(_userFitAlbumDataBase->onCompleteQueryUpdateUserFitAlbum().Subscribe(
            [this](const DBResult& r) { OnSaved(r); }));
    }
}

void FitAlbumDataBaseModel::Initialize() {
    if (!_mstFitAlbumDataBase || !_userFitAlbumDataBase) {
        _initialized = true;
        _onInitialized.Publish(DBResult::Desc::Failure);
        return;
    }
    // Set before the queries, because a source may answer inside its query and the handlers ignore
    // reports while this is false.
    _loading = true;
    _mstReport.reset();
    _userReport.reset();
    _mstFitAlbumDataBase->QueryGetMstFitAlbumData();
    _userFitAlbumDataBase->QueryGetUserFitAlbumData();
}

void FitAlbumDataBaseModel::TryFinishInitialize() {
    if (!_mstReport || !_userReport) return;
    _loading = false;
    // A successful user report without data still counts as a failure. The model is marked
    // initialized either way and continues with an empty record.
    const bool ok = _mstReport->result.isSuccess() && _userReport->result.isSuccess() && _userReport->resultData;
    if (_mstReport->result.isSuccess()) _mstData = _mstReport->resultData;
    _userFitAlbumData = (_userReport->result.isSuccess() && _userReport->resultData) ? std::move(*_userReport->resultData)
                                                                                   : TrnUserFitAlbumData();
    _mstReport.reset();
    _userReport.reset();
    _initialized = true;
    _onInitialized.Publish(ok ? DBResult::Desc::Success : DBResult::Desc::Failure);
}

bool FitAlbumDataBaseModel::ContainsFitAlbum(const std::string& fitAlbumId) const {
    return _mstData && _mstData->ContainsFitAlbum(fitAlbumId);
}

void FitAlbumDataBaseModel::SetFitted(const std::string& fitAlbumId, bool flag) {
    // An unchanged flag queues nothing. Setting both flags of one entry can queue its id twice.
    if (_userFitAlbumData.GetData(fitAlbumId).SetFitted(flag)) _updateFitAlbumIds.push_back(fitAlbumId);
}

void FitAlbumDataBaseModel::SetViewed(const std::string& fitAlbumId, bool flag) {
    if (_userFitAlbumData.GetData(fitAlbumId).SetViewed(flag)) _updateFitAlbumIds.push_back(fitAlbumId);
}

bool FitAlbumDataBaseModel::IsFitted(const std::string& fitAlbumId) {
    return _userFitAlbumData.GetData(fitAlbumId).isFitted();
}

bool FitAlbumDataBaseModel::IsViewed(const std::string& fitAlbumId) {
    return _userFitAlbumData.GetData(fitAlbumId).isViewed();
}

void FitAlbumDataBaseModel::RunTransaction() {
    _isBusyTransaction = true;
    // An empty queue counts as Success even without a store, so this check has to come before the
    // one for the store.
    if (_updateFitAlbumIds.empty()) return OnSaved(DBResult::Desc::Success);
    if (!_userFitAlbumDataBase) return OnSaved(DBResult::Desc::Failure);
    std::set<std::string> seen;
    std::vector<const IReadOnlyTrnUserFitAlbumData*> entries;
    for (const auto& id : _updateFitAlbumIds) {
        // The set lets an id that was queued more than once reach the store as a single entry.
        if (seen.insert(id).second) entries.push_back(&_userFitAlbumData.GetData(id));
    }
    _userFitAlbumDataBase->QueryUpdateUserFitAlbumData(entries);
    // A store that did not answer leaves the queue for the next attempt.
    if (_isBusyTransaction) OnSaved(DBResult::Desc::Failure);
}

void FitAlbumDataBaseModel::OnSaved(const DBResult& result) {
    if (!_isBusyTransaction) return;
    // Cleared before publishing, so a subscriber can start another transaction. It also makes a
    // late or repeated report fall through the check above.
    _isBusyTransaction = false;
    if (result.isSuccess()) _updateFitAlbumIds.clear();
    _onCompleteUpdateFitAlbumData.Publish(result);
}

void FitAlbumDataBaseModel::Dispose() {
    // Subscriptions end first, so no report can arrive while the members below are being reset.
    for (auto& s : _disposeres) s.Dispose();
    _disposeres.clear();
    _mstFitAlbumDataBase = nullptr;
    _userFitAlbumDataBase = nullptr;
    _mstData = nullptr;
    _userFitAlbumData = TrnUserFitAlbumData();
    _onInitialized.Dispose();
    _onCompleteUpdateFitAlbumData.Dispose();
}
