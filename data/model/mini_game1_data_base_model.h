// MiniGame1DataBaseModel: the jump minigame's best score for the run. A
// change to the record stays in memory until RunTransaction writes it.
//
// The store is not owned and must outlive the model (or the model is
// disposed first).
#pragma once

#include <optional>

#include "data/store/trn_user_settings_stores.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"

class MiniGame1DataBaseModel {
public:
    explicit MiniGame1DataBaseModel(ITrnUserMiniGame1DataBase& store);
    ~MiniGame1DataBaseModel() { Dispose(); }
    MiniGame1DataBaseModel(const MiniGame1DataBaseModel&) = delete;
    MiniGame1DataBaseModel& operator=(const MiniGame1DataBaseModel&) = delete;

    // Reads the record and publishes the read's result on onInitialized. On
    // Failure (an unreadable file) the model holds the defaults (score 0);
    // the next RunTransaction's write keeps the unreadable file aside.
    void Initialize();
    engine::rx::Observable<DBResult> onInitialized() const { return _onInitialized.AsObservable(); }
    bool initialized() const { return _initialized; }
    // Null before Initialize has answered.
    TrnUserMiniGame1Data* userData() { return _userData ? &*_userData : nullptr; }

    // Writes the record; Failure when nothing is loaded.
    void RunTransaction();
    engine::rx::Observable<DBResult> onCompleteUpdatteMiniGame1Data() const {
        return _onCompleteUpdate.AsObservable();
    }

    void Dispose();

private:
    ITrnUserMiniGame1DataBase* _store = nullptr;
    std::optional<TrnUserMiniGame1Data> _userData;
    engine::rx::DisposeBag _disposeres;
    bool _initialized = false;
    engine::rx::Subject<DBResult> _onInitialized;
    engine::rx::Subject<DBResult> _onCompleteUpdate;
    bool _isBusyTransaction = false;
};
