/*
 * Holds one minigame record in memory between a store's read and its write. The constructor
 * subscribes to both answers for the model's lifetime, so Initialize and RunTransaction merely
 * send queries and the handlers store and publish what comes back. After Dispose, Initialize does
 * nothing and RunTransaction reports Failure.
 */
#include "data/model/mini_game1_data_base_model.h"

MiniGame1DataBaseModel::MiniGame1DataBaseModel(ITrnUserMiniGame1DataBase& store) : _store(&store) {
    store.onCompleteQueryGetUserMiniGame1Data()
        .Subscribe([this](const ITrnUserMiniGame1DataBase::GetResult& r) {
            // A success without a record also gives defaults. The record is set before publishing,
            // so subscribers can read it.
            _userData = r.result.isSuccess() && r.resultData ? *r.resultData : TrnUserMiniGame1Data();
            _initialized = true;
            _onInitialized.OnNext(r.result);
        })
        .AddTo(_disposeres);
    store.onCompleteQueryUpdateUserMiniGame1()
        .Subscribe([this](const DBResult& r) {
            _isBusyTransaction = false;
            _onCompleteUpdate.OnNext(r);
        })
        .AddTo(_disposeres);
}

void MiniGame1DataBaseModel::Initialize() {
    if (_store) _store->QueryGetUserMiniGame1Data();
}

void MiniGame1DataBaseModel::RunTransaction() {
    if (!_store || !_userData) {
        _onCompleteUpdate.OnNext(DBResult::Desc::Failure);  // nothing loaded to write
        return;
    }
    _isBusyTransaction = true;
    _store->QueryUpdateUserMiniGame1Data(_userData->miniGameData1());
}

void MiniGame1DataBaseModel::Dispose() {
    _disposeres.Clear();
    _store = nullptr;
    _userData.reset();
}
