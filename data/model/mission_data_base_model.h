// MissionDataBaseModel: the mission rules. Nine counters and each mission's
// achieved and received times (local-clock seconds since 1970), fed by the
// game's events as buffered changes and written by RunTransaction. The daily
// period is now / 300: a new one begins every 300 seconds.
//
// The sources, stores and models are not owned and must outlive this model
// (or it is disposed first).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/db_task_result.h"
#include "data/master/master_data_sources.h"
#include "data/store/trn_user_mission_stores.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"

class UserStatusDataBaseModel;
class AreaDataBaseModel;

class MissionDataBaseModel {
public:
    using StoreId = TrnUserMissionStatusData::StoreId;
    using ProcessType = MstMissionData::ProcessType;
    using Clock = std::function<std::int64_t()>;

    static constexpr int _TransactionBufferNum = 20;
    static constexpr std::int32_t CounterMax = 99'999'999;
    static constexpr std::int64_t DailyPeriodSeconds = 300;

    MissionDataBaseModel(IMstMissionDataBase& mstMissionDataBase, ITrnUserMissionStatusDataBase& statusStore,
                         ITrnUserMissionAchievedDataBase& achievedStore, const UserStatusDataBaseModel& statusModel,
                         AreaDataBaseModel& areaModel);
    ~MissionDataBaseModel() { Dispose(); }
    MissionDataBaseModel(const MissionDataBaseModel&) = delete;
    MissionDataBaseModel& operator=(const MissionDataBaseModel&) = delete;

    // "Now" for every stored time; the platform's local clock by default.
    void SetClock(Clock clock) { _clock = std::move(clock); }

    // Reads the master data and both files, creating only a file that is
    // missing; reports on onInitialized before it returns.
    void Initialize();
    engine::rx::Observable<DBResult> onInitialized() const { return _onInitialized.AsObservable(); }
    const engine::rx::IReadOnlyReactiveProperty<bool>& initialized() const { return _initialized; }
    // Null before the master data is loaded.
    const MstMissionData* mstMissionData() const { return _mstData; }

    // False / -1 for a mission the records lack.
    bool isAchieved(MissionId missionId) const;
    bool isRecieved(MissionId missionId) const;
    // The progress shown for a mission: its counter, or for DailyGoles its
    // achieved time; -1 for nop.
    std::int32_t getStatus(MissionId missionId) const;
    // 0 for a counter the record lacks.
    std::int32_t GetCounter(StoreId storeId) const;

    void AddTransactionPreDaily();
    void AddTransactionStageResult(const std::string& episodeId, const std::string& stageId, bool isFirst,
                                   std::int32_t score, std::int32_t fitCount, std::int32_t defeatCount);
    void AddTransactionDaily();
    void AddTransactionFitCount(std::int32_t value);
    void AddTransactionDefeatCount(std::int32_t value);
    void AddTransactionScore(std::int32_t score);
    void AddTransactionStageClearNum(const std::string& episodeId);
    void AddTransactionUpgradeButtonCount();
    void AddTransactionCollectButtonNum();
    void AddTransactionStarNum();
    void AddTransactionRecieveItem(MissionId missionId);

    // Writes the buffered counters and mission records and publishes one
    // result (the first Failure of the two halves, else Success) before it
    // returns. A half that failed keeps its buffer for the next transaction.
    void RunTransaction();
    engine::rx::Observable<DBResult> onCompleteRunTransaction() const { return _onCompleteRunTransaction.AsObservable(); }

    bool hasPendingChanges() const { return !_updateMissionStatusData.empty() || !_updateMissionAchievedData.empty(); }

    void Dispose();

private:
    std::int64_t Now() const;
    std::int32_t NowStamp() const { return static_cast<std::int32_t>(Now()); }
    std::int32_t CurrentPeriod() const { return static_cast<std::int32_t>(Now() / DailyPeriodSeconds); }
    void AddTransactionCore(StoreId storeId, ProcessType process, std::int32_t value);
    void SetCounter(StoreId storeId, std::int32_t value);
    void BufferMission(MissionId missionId);

    void OnInitialAnswer();
    void OnCreateAnswer();
    void OnReadAnswer();
    void OnTransactionHalf();

    IMstMissionDataBase* _mstMissionDataBase = nullptr;
    ITrnUserMissionStatusDataBase* _userMissionStatusDataBase = nullptr;
    ITrnUserMissionAchievedDataBase* _userMissionAchievedDataBase = nullptr;
    const UserStatusDataBaseModel* _statusModel = nullptr;
    AreaDataBaseModel* _areaModel = nullptr;
    Clock _clock;

    const MstMissionData* _mstData = nullptr;
    std::optional<TrnUserMissionStatusData> _userMissionStatusData;
    std::optional<TrnUserMissionAchievedData> _userMissionAchievedData;

    engine::rx::DisposeBag _disposeres;
    engine::rx::ReactiveProperty<bool> _initialized{false};
    engine::rx::Subject<DBResult> _onInitialized;

    // Initialisation answers of the current Initialize.
    bool _initializing = false;
    std::optional<DBTaskResult<const MstMissionData*>> _mstAnswer;
    std::optional<DBTaskResult<bool>> _statusExistAnswer;
    std::optional<DBTaskResult<bool>> _achievedExistAnswer;
    bool _creating = false;
    std::optional<DBResult> _statusCreateAnswer;
    std::optional<DBResult> _achievedCreateAnswer;
    bool _reading = false;
    bool _recreating = false;  // an unreadable file is being created anew
    std::optional<ITrnUserMissionStatusDataBase::GetResult> _statusReadAnswer;
    std::optional<ITrnUserMissionAchievedDataBase::GetResult> _achievedReadAnswer;

    engine::rx::Subject<DBResult> _onCompleteRunTransaction;
    std::optional<DBResult> _onCompleteTransactionStatusData;
    std::optional<DBResult> _onCompleteTransactionAchievedData;
    bool _isBusyTransaction = false;

    std::map<StoreId, std::int32_t> _updateMissionStatusData;
    std::vector<MissionId> _updateMissionAchievedData;  // in order of change, each once
};
