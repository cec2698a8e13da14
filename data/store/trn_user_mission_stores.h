// The two mission save stores.
//
// TrnUserMissionAchievedDataBase: "trn_sync_user_mission_achieved.json",
// for every mission path P the ints P + "/achievedAt" and P + "/recievedAt".
// TrnUserMissionStatusDataBase: "trn_sync_user_mission_status.json", one int
// per counter path.
//
// Creation adds only the keys the file lacks, so creating a file that
// already exists never resets stored values. Reads fail on an unreadable
// file and on a malformed one (a key outside the path tables, a value that is
// not an int). Each QueryX reports on onCompleteQueryX before it returns.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/db_task_result.h"
#include "data/ld_util.h"
#include "data/query_completion.h"
#include "data/store/trn_user_mission_achieved_data.h"
#include "data/store/trn_user_mission_status_data.h"
#include "engine/rx/observable.h"

// Contract of the achievement store: a query starts the work, and its result comes through the
// matching onComplete observable instead of a return value. Subscribe first, because the result is
// published while the query call is still running.
class ITrnUserMissionAchievedDataBase {
public:
    using GetResult = DBTaskResult<std::optional<TrnUserMissionAchievedData>>;

    virtual ~ITrnUserMissionAchievedDataBase() = default;
    virtual void QueryConfirmUserMissionAchievedDataExist() = 0;
    virtual engine::rx::Observable<DBTaskResult<bool>> onCompleteQueryConfirmUserMissionAchievedDataExist() const = 0;
    virtual void QueryCreateUserMissionAchievedData() = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryCreateUserMissionAchievedData() const = 0;
    virtual void QueryGetUserMissionAchievedData() = 0;
    // Shares its observable with the full read, so a subscriber gets both kinds of result and
    // can't tell from the type whether the record covers one mission or the whole file.
    virtual void QueryGetUserMissionAchievedData(MissionId missionId) = 0;
    virtual engine::rx::Observable<GetResult> onCompleteQueryGetUserMissionAchievedData() const = 0;
    // The store below reads the pointers during the call only and skips null ones, so the caller
    // keeps ownership. A mission without a path fails the whole batch.
    virtual void QueryUpdateUserMissionAchievedData(const std::vector<const IReadOnlyAchieveData*>& datas) = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryUpdateUserMissionAchievedData() const = 0;
    virtual void Dispose() = 0;
};

// Counterpart for the counters, with the same rule of subscribing before querying. Its two read
// forms share one observable as well.
class ITrnUserMissionStatusDataBase {
public:
    using StoreId = TrnUserMissionStatusData::StoreId;
    using GetResult = DBTaskResult<std::optional<TrnUserMissionStatusData>>;

    virtual ~ITrnUserMissionStatusDataBase() = default;
    virtual void QueryCreateUserMissionStatusData() = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryCreateUserMissionStatusData() const = 0;
    virtual void QueryConfirmUserMissionStatusDataExist() = 0;
    virtual engine::rx::Observable<DBTaskResult<bool>> onCompleteQueryConfirmUserMissionStatusDataExist() const = 0;
    virtual void QueryGetUserMissionStatusData() = 0;
    virtual void QueryGetUserMissionStatusData(StoreId storeId) = 0;
    virtual engine::rx::Observable<GetResult> onCompleteQueryGetUserMissionStatusData() const = 0;
    virtual void QueryUpdateUserMissionStatus(const std::map<StoreId, std::int32_t>& statuses) = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryUpdateUserMissionStatusData() const = 0;
    virtual void Dispose() = 0;
};

// Saves each mission as up to two ints under its path: DailyFitCnt1 achieved at 100 becomes
// "daily/fitcnt1/achievedAt" = 100. Reading takes the key apart again at its last slash.
class TrnUserMissionAchievedDataBase : public ITrnUserMissionAchievedDataBase {
public:
    static inline const std::string _UserMissionAchievedRootNodeName = "trn_sync_user_mission_achieved";
    // This name and the next end the saved keys and are compared on reading, so changing either
    // one, even its spelling, cuts off the times already stored under it.
    static inline const std::string AchievedAtName = "achievedAt";
    static inline const std::string RecievedAtName = "recievedAt";
    // The paths are part of the saved keys. After a change to one, keys stored under the old path
    // count as unknown on the next read and are left out.
    static inline const std::string DailyFitCnt1Path = "daily/fitcnt1";
    static inline const std::string DailyDefCnt1Path = "daily/defcnt1";
    static inline const std::string DailyScoRec1Path = "daily/scorec1";
    static inline const std::string DailyGolCnt1Path = "daily/golcnt1";
    static inline const std::string NormalStgCnt1Path = "normal/stgcnt1";
    static inline const std::string NormalStgCnt2Path = "normal/stgcnt2";
    static inline const std::string NormalStgCnt3Path = "normal/stgcnt3";
    static inline const std::string NormalUpgBtn1Path = "normal/upgbtn1";
    static inline const std::string NormalUpgBtn2Path = "normal/upgbtn2";
    static inline const std::string NormalUpgBtn3Path = "normal/upgbtn3";
    static inline const std::string NormalClcBtn1Path = "normal/clcbtn1";
    static inline const std::string NormalClcBtn2Path = "normal/clcbtn2";
    static inline const std::string NormalStrCnt1Path = "normal/strcnt1";
    static inline const std::string NormalStrCnt2Path = "normal/strcnt2";
    static inline const std::string NormalStrCnt3Path = "normal/strcnt3";
    static inline const std::string NormalDayGol1Path = "normal/daygol1";
    static inline const std::string NormalDayGol2Path = "normal/daygol2";

    // A new mission needs an entry here; without it, creation writes no keys for it, and a single
    // read or an update that names it reports failure.
    static const std::map<MissionId, std::string>& MissionIdToPath();
    static const std::map<std::string, MissionId>& PathToMissionId();

    explicit TrnUserMissionAchievedDataBase(std::string userId);

    void QueryConfirmUserMissionAchievedDataExist() override;
    engine::rx::Observable<DBTaskResult<bool>> onCompleteQueryConfirmUserMissionAchievedDataExist() const override {
        return _onConfirm.AsObservable();
    }
    // Prepares a 0 for both times of the 17 missions, 34 keys in all, and then drops those already
    // in the file.
    void QueryCreateUserMissionAchievedData() override;
    engine::rx::Observable<DBResult> onCompleteQueryCreateUserMissionAchievedData() const override {
        return _onCreate.AsObservable();
    }
    void QueryGetUserMissionAchievedData() override;
    // Reads only that mission's two keys; both must be in the file.
    void QueryGetUserMissionAchievedData(MissionId missionId) override;
    engine::rx::Observable<GetResult> onCompleteQueryGetUserMissionAchievedData() const override {
        return _onGet.AsObservable();
    }
    // A time of 0 is not written, so it never clears a stored time.
    void QueryUpdateUserMissionAchievedData(const std::vector<const IReadOnlyAchieveData*>& datas) override;
    engine::rx::Observable<DBResult> onCompleteQueryUpdateUserMissionAchievedData() const override {
        return _onUpdate.AsObservable();
    }
    // Final for this object: only the constructor creates _ldUtil, so later queries return without
    // publishing.
    void Dispose() override;

private:
    // Shared end of both reads. A failed load publishes a failure; otherwise unusable entries are
    // passed to MarkDamaged() and left out, and the rest is published as a success.
    void PublishRead(bool completed, const LDUtil::Dictionary& values);

    QueryCompletion<DBTaskResult<bool>> _onConfirm;
    QueryCompletion<DBResult> _onCreate;
    QueryCompletion<GetResult> _onGet;
    QueryCompletion<DBResult> _onUpdate;
    bool _isBusy = false;
    // Null once Dispose() has run. The queries test it first, which makes it the sign that the
    // store is closed.
    std::unique_ptr<LDUtil> _ldUtil;
    std::string _userId;
};

// Follows the same flow as the achievement store, but with one key per counter and no suffix: a
// StarCountTotal of 12 is saved as "star/countTotal" = 12.
class TrnUserMissionStatusDataBase : public ITrnUserMissionStatusDataBase {
public:
    static inline const std::string _UserMissionStatusRootNodeName = "trn_sync_user_mission_status";
    static inline const std::string DailyFitCountPath = "daily/fitCount";
    static inline const std::string DailyDefeatCountPath = "daily/defeatCount";
    // The spelling is what the file holds. Correcting it here would leave the counter stored under
    // the old key unread.
    static inline const std::string DailyScoreReodePath = "daily/scoreReode";
    static inline const std::string DailyUpdateAtPath = "daily/updateAt";
    static inline const std::string NormalUpgreadeButtonCountPath = "normal/upgreadeButtonCount";
    static inline const std::string NormalCollectButtonCountPath = "normal/collectButtonCount";
    static inline const std::string NormalDailyGolesCountPath = "normal/dailyGolesCount";
    static inline const std::string StageCountTotalPath = "stage/countTotal";
    static inline const std::string StarCountTotalPath = "star/countTotal";

    static const std::map<StoreId, std::string>& StoreIdToPath();
    // Inverse of StoreIdToPath(), used to recognise keys on reading; a key that isn't in it is
    // left out of the record.
    static const std::map<std::string, StoreId>& StorePathToId();

    explicit TrnUserMissionStatusDataBase(std::string userId);

    // Starts the nine counters at 0, apart from those the file already has, whose values stay.
    void QueryCreateUserMissionStatusData() override;
    engine::rx::Observable<DBResult> onCompleteQueryCreateUserMissionStatusData() const override {
        return _onCreate.AsObservable();
    }
    void QueryConfirmUserMissionStatusDataExist() override;
    engine::rx::Observable<DBTaskResult<bool>> onCompleteQueryConfirmUserMissionStatusDataExist() const override {
        return _onConfirm.AsObservable();
    }
    void QueryGetUserMissionStatusData() override;
    // Reads only that counter's key; it must be in the file.
    void QueryGetUserMissionStatusData(StoreId storeId) override;
    engine::rx::Observable<GetResult> onCompleteQueryGetUserMissionStatusData() const override {
        return _onGet.AsObservable();
    }
    // Sends just the counters in the map, with their values as they are. The values replace the
    // stored ones, so the caller passes the new total and not an increment.
    void QueryUpdateUserMissionStatus(const std::map<StoreId, std::int32_t>& statuses) override;
    engine::rx::Observable<DBResult> onCompleteQueryUpdateUserMissionStatusData() const override {
        return _onUpdate.AsObservable();
    }
    void Dispose() override;

private:
    // Publishes a successful record even when some entries were unusable, so a subscriber that
    // must tell a stored 0 from a dropped counter has to ask HasStatus().
    void PublishRead(bool completed, const LDUtil::Dictionary& values);

    QueryCompletion<DBTaskResult<bool>> _onConfirm;
    QueryCompletion<DBResult> _onCreate;
    // Serves both read forms, the full one and the one for a single counter.
    QueryCompletion<GetResult> _onGet;
    QueryCompletion<DBResult> _onUpdate;
    bool _isBusy = false;
    std::unique_ptr<LDUtil> _ldUtil;
    std::string _userId;
};
