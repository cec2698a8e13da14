/*
 * Keeps one copy of the settings record, filled by the store's read answer and edited as bit flags
 * until a transaction hands it back. Both queries are answered through the subscriptions made in
 * the constructor, so Initialize and RunTransaction only send, and the handlers update the state
 * before they publish.
 */
#include "data/store/settings_data_base_model.h"

SettingsDataBaseModel::SettingsDataBaseModel(ITrnUserSettingsDataBase& store) : _store(&store) {
    store.onCompleteQueryGetUserSettingsData()
        .Subscribe([this](const ITrnUserSettingsDataBase::GetResult& r) {
            _userData = r.result.isSuccess() && r.resultData ? *r.resultData : TrnUserSettingsData();
            _initialized = true;
            _onInitialized.OnNext(r.result);
        })
        .AddTo(_disposeres);
    store.onCompleteQueryUpdateUserSettings()
        .Subscribe([this](const DBResult& r) {
            _isBusyTransaction = false;
            _onCompleteUpdate.OnNext(r);
        })
        .AddTo(_disposeres);
}

void SettingsDataBaseModel::Initialize() {
    if (_store) _store->QueryGetUserSettingsData();
}

bool SettingsDataBaseModel::getStatus(StatusId id) const {
    return _userData && (_userData->settingsData().status() & static_cast<std::int32_t>(id)) != 0;
}

void SettingsDataBaseModel::enableStatus(StatusId id) {
    if (!_userData) return;
    auto& d = _userData->editableSettingsData();
    d.SetStatus(d.status() | static_cast<std::int32_t>(id));
}

void SettingsDataBaseModel::disableStatus(StatusId id) {
    if (!_userData) return;
    auto& d = _userData->editableSettingsData();
    // With status 5, disabling TouchSide (4) gives 5 & ~4 = 1.
    d.SetStatus(d.status() & ~static_cast<std::int32_t>(id));
}

void SettingsDataBaseModel::RunTransaction() {
    if (!_store || !_userData) {
        _onCompleteUpdate.OnNext(DBResult::Desc::Failure);  // nothing loaded to write
        return;
    }
    // Raised before the query: a store that answers inside the call would otherwise leave it stuck
    // at true.
    _isBusyTransaction = true;
    _store->QueryUpdateUserSettingsData(_userData->settingsData());
}

void SettingsDataBaseModel::Dispose() {
    // The handlers capture this, so they must not outlive the model.
    _disposeres.Clear();
    _store = nullptr;
    _userData.reset();
}
