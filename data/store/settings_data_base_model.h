// SettingsDataBaseModel: the user's settings for the run. Flag changes stay in
// memory until RunTransaction writes the record.
//
// The store is not owned and must outlive the model (or the model is
// disposed first).
#pragma once

#include <optional>

#include "data/store/trn_user_settings_stores.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"

class SettingsDataBaseModel {
public:
    enum class StatusId : std::int32_t { Agreement = 1, DisableRuby = 2, TouchSide = 4 };
    enum class StatusBit : std::int32_t { Agreement = 0, DisableRuby = 1, TouchSide = 2 };

    explicit SettingsDataBaseModel(ITrnUserSettingsDataBase& store);
    ~SettingsDataBaseModel() { Dispose(); }
    SettingsDataBaseModel(const SettingsDataBaseModel&) = delete;
    SettingsDataBaseModel& operator=(const SettingsDataBaseModel&) = delete;

    // Reads the record and publishes the read's result on onInitialized. On
    // Failure (an unreadable file) the model holds the defaults, so the
    // screens keep working; the stored file is left as it is until the next
    // RunTransaction, whose write keeps the unreadable file aside.
    void Initialize();
    engine::rx::Observable<DBResult> onInitialized() const { return _onInitialized.AsObservable(); }
    bool initialized() const { return _initialized; }
    // Null before Initialize has answered.
    TrnUserSettingsData* userData() { return _userData ? &*_userData : nullptr; }

    // False before the record is loaded.
    bool getStatus(StatusId id) const;
    void enableStatus(StatusId id);
    void disableStatus(StatusId id);

    void RunTransaction();
    engine::rx::Observable<DBResult> onCompleteUpdatteSettingsData() const {
        return _onCompleteUpdate.AsObservable();
    }

    void Dispose();

private:
    ITrnUserSettingsDataBase* _store = nullptr;
    std::optional<TrnUserSettingsData> _userData;
    engine::rx::DisposeBag _disposeres;
    bool _initialized = false;
    engine::rx::Subject<DBResult> _onInitialized;
    engine::rx::Subject<DBResult> _onCompleteUpdate;
    bool _isBusyTransaction = false;
};
