// TrnUserSettingsDataBase and TrnUserMiniGame1DataBase: the two one-record
// stores. A missing file or "class" key reads as the defaults (Success); an
// unreadable file or a malformed record reads as Failure. Each QueryX
// reports on onCompleteQueryX before it returns.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "data/db_task_result.h"
#include "data/ld_util.h"
#include "data/query_completion.h"
#include "data/store/trn_user_mini_game1_data.h"
#include "data/store/trn_user_settings_data.h"
#include "engine/rx/observable.h"

// Access to the settings record through queries that return nothing: results arrive on the
// matching stream. Subscribe before querying, since the report is published during the call.
class ITrnUserSettingsDataBase {
public:
    using GetResult = DBTaskResult<std::optional<TrnUserSettingsData>>;

    virtual ~ITrnUserSettingsDataBase() = default;
    virtual void QueryGetUserSettingsData() = 0;
    virtual engine::rx::Observable<GetResult> onCompleteQueryGetUserSettingsData() const = 0;
    // Takes the whole record, not a change to it: each member of the view replaces the stored one.
    // To alter one setting, start from data that was read.
    virtual void QueryUpdateUserSettingsData(const IReadOnlyTrnUserSettingsData& data) = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryUpdateUserSettings() const = 0;
    virtual void Dispose() = 0;
};

// The same contract as the settings interface, with the mini game record in place of the settings.
class ITrnUserMiniGame1DataBase {
public:
    using GetResult = DBTaskResult<std::optional<TrnUserMiniGame1Data>>;

    virtual ~ITrnUserMiniGame1DataBase() = default;
    virtual void QueryGetUserMiniGame1Data() = 0;
    virtual engine::rx::Observable<GetResult> onCompleteQueryGetUserMiniGame1Data() const = 0;
    virtual void QueryUpdateUserMiniGame1Data(const IReadOnlyTrnUserMiniGame1Data& data) = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryUpdateUserMiniGame1() const = 0;
    virtual void Dispose() = 0;
};

// Saves the settings in a file of their own. After Dispose both queries return without publishing,
// so a caller that waits for a report would get none.
class TrnUserSettingsDataBase : public ITrnUserSettingsDataBase {
public:
    // File name without its extension; the constructor appends LDUtil::FileExtName. Changing it
    // would leave existing saves unread, and reads would give defaults.
    static inline const std::string _UserStatusRootNodeName = "trn_sync_user_settings";
    static inline const std::string ClassKey = "class";

    explicit TrnUserSettingsDataBase(std::string userId);

    // Success also covers a "class" value that reads only in part: the members that fail take
    // their defaults and the key is marked damaged. Failure means the file could not be tested or
    // loaded.
    void QueryGetUserSettingsData() override;
    engine::rx::Observable<GetResult> onCompleteQueryGetUserSettingsData() const override {
        return _onGet.AsObservable();
    }
    void QueryUpdateUserSettingsData(const IReadOnlyTrnUserSettingsData& data) override;
    engine::rx::Observable<DBResult> onCompleteQueryUpdateUserSettings() const override {
        return _onUpdate.AsObservable();
    }
    void Dispose() override;

private:
    // Reads and updates report on separate streams, so a subscriber to one is not woken by the
    // other.
    QueryCompletion<GetResult> _onGet;
    QueryCompletion<DBResult> _onUpdate;
    // Null after Dispose, which is how the queries know to do nothing.
    std::unique_ptr<LDUtil> _ldUtil;
    std::string _userId;
};

// Twin of the settings store with its own file, so the equal key "class" does not clash and damage
// to one file leaves the other record readable.
class TrnUserMiniGame1DataBase : public ITrnUserMiniGame1DataBase {
public:
    static inline const std::string _UserStatusRootNodeName = "trn_sync_user_mini_game1";
    static inline const std::string ClassKey = "class";

    explicit TrnUserMiniGame1DataBase(std::string userId);

    void QueryGetUserMiniGame1Data() override;
    engine::rx::Observable<GetResult> onCompleteQueryGetUserMiniGame1Data() const override {
        return _onGet.AsObservable();
    }
    void QueryUpdateUserMiniGame1Data(const IReadOnlyTrnUserMiniGame1Data& data) override;
    engine::rx::Observable<DBResult> onCompleteQueryUpdateUserMiniGame1() const override {
        return _onUpdate.AsObservable();
    }
    void Dispose() override;

private:
    QueryCompletion<GetResult> _onGet;
    QueryCompletion<DBResult> _onUpdate;
    std::unique_ptr<LDUtil> _ldUtil;
    std::string _userId;
};
