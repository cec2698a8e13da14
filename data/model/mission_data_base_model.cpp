/*
 * Tracks mission counters and the times at which missions were achieved and received. Loading runs
 * in stages, each waiting for all its answers: master data and existence checks, creation of
 * absent files, then reading both. The AddTransaction methods change the loaded data at once and
 * note the changes in two buffers, which RunTransaction writes to two stores before reporting one
 * joint result. Stage flags and optional answers tell the handlers which answers are still
 * expected. Until a load has succeeded, feeding changes no counter or mission.
 */
#include "data/model/mission_data_base_model.h"

#include <algorithm>

#include "data/ld_util.h"
#include "data/model/area_data_base_model.h"
#include "data/model/user_status_data_base_model.h"
#include "data/store/store_clock.h"
#include "engine/core/log.h"

namespace {

using StoreId = MissionDataBaseModel::StoreId;
using ProcessType = MissionDataBaseModel::ProcessType;

// The counter a process feeds; none for nop and DailyGoles.
std::optional<StoreId> CounterOf(ProcessType process) {
    // There is no default case, so a compiler that checks enum switches can point out a process
    // added later. Values without a counter end in nullopt, which getStatus reports as -1.
    switch (process) {
        case ProcessType::DailyFitCount: return StoreId::DailyFitCount;
        case ProcessType::DailyDefeatCount: return StoreId::DailyDefeatCount;
        case ProcessType::DailyScoreRecode: return StoreId::DailyScoreRecode;
        case ProcessType::NormalStageNum: return StoreId::StageCountTotal;
        case ProcessType::NormalUpgradeCount: return StoreId::NormalUpgreadeButtonCount;
        case ProcessType::NormalCollectButtonNum: return StoreId::NormalCollectButtonCount;
        case ProcessType::NormalCollectStarNum: return StoreId::StarCountTotal;
        case ProcessType::NormalDailyGoles: return StoreId::NormalDailyGolesCount;
        case ProcessType::nop:
        case ProcessType::DailyGoles: break;
    }
    return std::nullopt;
}

// How a reported value meets the stored one. With 5 stored and 3 reported, Add gives 8, KeepLarger
// 5 and Set 3; None leaves the counter alone.
enum class Rule { None, Add, KeepLarger, Set };

// The Set processes receive totals that their callers work out afresh, so reporting the same total
// twice does not count it twice. The Add processes receive increments, and a repeated call does
// count again.
Rule RuleOf(ProcessType process) {
    switch (process) {
        case ProcessType::DailyFitCount:
        case ProcessType::DailyDefeatCount:
        case ProcessType::NormalUpgradeCount:
        case ProcessType::NormalDailyGoles: return Rule::Add;
        case ProcessType::DailyScoreRecode: return Rule::KeepLarger;
        case ProcessType::NormalStageNum:
        case ProcessType::NormalCollectButtonNum:
        case ProcessType::NormalCollectStarNum: return Rule::Set;
        case ProcessType::nop:
        case ProcessType::DailyGoles: break;
    }
    return Rule::None;
}

}  // namespace

// Subscribes once to every answer the model needs. Each handler drops an answer when its stage is
// not open or its slot is already filled, so a stray or repeated answer cannot move a stage on.
// The stores and models are kept as plain pointers and must stay alive until Dispose.
MissionDataBaseModel::MissionDataBaseModel(IMstMissionDataBase& mstMissionDataBase,
                                           ITrnUserMissionStatusDataBase& statusStore,
                                           ITrnUserMissionAchievedDataBase& achievedStore,
                                           const UserStatusDataBaseModel& statusModel, AreaDataBaseModel& areaModel)
    : _mstMissionDataBase(&mstMissionDataBase),
      _userMissionStatusDataBase(&statusStore),
      _userMissionAchievedDataBase(&achievedStore),
      _statusModel(&statusModel),
      _areaModel(&areaModel) {
    // Only sets capacity aside; the buffer can still grow beyond it.
    _updateMissionAchievedData.reserve(_TransactionBufferNum);

    // Initial answers: master data and both existence tests.
    mstMissionDataBase.onCompleteQueryGetMstMissionData()
        .Subscribe([this](const DBTaskResult<const MstMissionData*>& r) {
            if (!_initializing || _mstAnswer) return;
            _mstAnswer = r;
            OnInitialAnswer();
        })
        .AddTo(_disposeres);
    statusStore.onCompleteQueryConfirmUserMissionStatusDataExist()
        .Subscribe([this](const DBTaskResult<bool>& r) {
            if (!_initializing || _statusExistAnswer) return;
            _statusExistAnswer = r;
            OnInitialAnswer();
        })
        .AddTo(_disposeres);
    achievedStore.onCompleteQueryConfirmUserMissionAchievedDataExist()
        .Subscribe([this](const DBTaskResult<bool>& r) {
            if (!_initializing || _achievedExistAnswer) return;
            _achievedExistAnswer = r;
            OnInitialAnswer();
        })
        .AddTo(_disposeres);

    // Creations.
    statusStore.onCompleteQueryCreateUserMissionStatusData()
        .Subscribe([this](const DBResult& r) {
            // The slot is filled in advance when the file needs no creation, so an unexpected
            // creation answer is ignored as well.
            if (!_creating || _statusCreateAnswer) return;
            _statusCreateAnswer = r;
            OnCreateAnswer();
        })
        .AddTo(_disposeres);
    achievedStore.onCompleteQueryCreateUserMissionAchievedData()
        .Subscribe([this](const DBResult& r) {
            if (!_creating || _achievedCreateAnswer) return;
            _achievedCreateAnswer = r;
            OnCreateAnswer();
        })
        .AddTo(_disposeres);

    // Reads.
    statusStore.onCompleteQueryGetUserMissionStatusData()
        .Subscribe([this](const ITrnUserMissionStatusDataBase::GetResult& r) {
            if (!_reading || _statusReadAnswer) return;
            _statusReadAnswer = r;
            OnReadAnswer();
        })
        .AddTo(_disposeres);
    achievedStore.onCompleteQueryGetUserMissionAchievedData()
        .Subscribe([this](const ITrnUserMissionAchievedDataBase::GetResult& r) {
            if (!_reading || _achievedReadAnswer) return;
            _achievedReadAnswer = r;
            OnReadAnswer();
        })
        .AddTo(_disposeres);

    // The two transaction halves.
    statusStore.onCompleteQueryUpdateUserMissionStatusData()
        .Subscribe([this](const DBResult& r) {
            // The slot is filled in advance when there is nothing to write for this half.
            if (!_isBusyTransaction || _onCompleteTransactionStatusData) return;
            _onCompleteTransactionStatusData = r;
            OnTransactionHalf();
        })
        .AddTo(_disposeres);
    achievedStore.onCompleteQueryUpdateUserMissionAchievedData()
        .Subscribe([this](const DBResult& r) {
            if (!_isBusyTransaction || _onCompleteTransactionAchievedData) return;
            _onCompleteTransactionAchievedData = r;
            OnTransactionHalf();
        })
        .AddTo(_disposeres);
}

// A clock function, when set, replaces the store clock, so times and periods can be controlled
// from outside.
std::int64_t MissionDataBaseModel::Now() const { return _clock ? _clock() : StoreClock::LocalNowSeconds(); }

// ---------------------------------------------------------------- initialisation

void MissionDataBaseModel::Initialize() {
    // After Dispose there is nothing to query, and no result is published.
    if (!_mstMissionDataBase) return;
    _recreating = false;
    _mstAnswer.reset();
    _statusExistAnswer.reset();
    _achievedExistAnswer.reset();
    // The slots are emptied and the stage opened before the first query, because a store may
    // answer inside the query call and its handler would otherwise drop the answer.
    _initializing = true;
    _mstMissionDataBase->QueryGetMstMissionData();
    _userMissionStatusDataBase->QueryConfirmUserMissionStatusDataExist();
    _userMissionAchievedDataBase->QueryConfirmUserMissionAchievedDataExist();
}

// Runs after every initial answer and goes on only when the third one is in, so the order in which
// the sources answer does not matter.
void MissionDataBaseModel::OnInitialAnswer() {
    if (!_mstAnswer || !_statusExistAnswer || !_achievedExistAnswer) return;
    _initializing = false;
    // The master data is kept by pointer, not copied, so it must stay valid while this model uses
    // it.
    _mstData = _mstAnswer->result.isSuccess() ? _mstAnswer->resultData : nullptr;
    // A failed existence check is not taken for a missing file. Creating one in that case could
    // replace stored progress.
    if (!_mstData || _statusExistAnswer->result.isFailure() || _achievedExistAnswer->result.isFailure()) {
        _initialized.SetValue(false);
        _onInitialized.OnNext(DBResult::Desc::Failure);
        return;
    }
    const bool statusExists = _statusExistAnswer->resultData;
    const bool achievedExists = _achievedExistAnswer->resultData;
    _statusCreateAnswer.reset();
    _achievedCreateAnswer.reset();
    // Only a missing file is created: the other one keeps its stored values.
    if (statusExists) _statusCreateAnswer = DBResult::Desc::Success;
    if (achievedExists) _achievedCreateAnswer = DBResult::Desc::Success;
    _creating = true;
    {
        // Both files reach the disk together; their answers come once both are there.
        LDUtil::Batch batch;
        if (!statusExists) _userMissionStatusDataBase->QueryCreateUserMissionStatusData();
        if (!achievedExists) _userMissionAchievedDataBase->QueryCreateUserMissionAchievedData();
    }
    // When both files exist, no creation is sent and no handler would continue, so this call does
    // it. If the handlers have already finished the stage, _creating is false and the call returns
    // at once.
    OnCreateAnswer();
}

void MissionDataBaseModel::OnCreateAnswer() {
    if (!_creating || !_statusCreateAnswer || !_achievedCreateAnswer) return;
    _creating = false;
    // The files are read whatever the creation results.
    _statusReadAnswer.reset();
    _achievedReadAnswer.reset();
    // Opened before the queries, as either read may be answered inside its call.
    _reading = true;
    _userMissionStatusDataBase->QueryGetUserMissionStatusData();
    _userMissionAchievedDataBase->QueryGetUserMissionAchievedData();
}

void MissionDataBaseModel::OnReadAnswer() {
    if (!_reading || !_statusReadAnswer || !_achievedReadAnswer) return;
    _reading = false;
    // A success without data counts as unreadable too.
    const bool statusRead = _statusReadAnswer->result.isSuccess() && _statusReadAnswer->resultData;
    const bool achievedRead = _achievedReadAnswer->result.isSuccess() && _achievedReadAnswer->resultData;
    // _recreating limits this to one attempt: if a read still fails after the files were created
    // anew, the code below publishes Failure instead of looping.
    if ((!statusRead || !achievedRead) && !_recreating) {
        // A file that cannot be read counts as missing: it is created anew
        // (its bytes are kept aside on that write) and both are read again;
        // the readable partner keeps its values.
        _recreating = true;
        if (!statusRead) engine::Log::Dev("mission model: the counter file cannot be read; it is created anew");
        if (!achievedRead) engine::Log::Dev("mission model: the achievement file cannot be read; it is created anew");
        _statusReadAnswer.reset();
        _achievedReadAnswer.reset();
        _statusCreateAnswer.reset();
        _achievedCreateAnswer.reset();
        // The readable file gets its creation answer in advance. If only the counters are
        // unreadable, the achievement half is already Success and just the counter file is
        // created.
        if (statusRead) _statusCreateAnswer = DBResult::Desc::Success;
        if (achievedRead) _achievedCreateAnswer = DBResult::Desc::Success;
        _creating = true;
        // A store that answers at once can run the next read, and even the final publication,
        // inside these calls. The conditions therefore use the local flags and not the answer
        // slots, which may be empty by then.
        if (!statusRead) _userMissionStatusDataBase->QueryCreateUserMissionStatusData();
        if (!achievedRead) _userMissionAchievedDataBase->QueryCreateUserMissionAchievedData();
        OnCreateAnswer();
        return;
    }
    _recreating = false;
    const bool ok = statusRead && achievedRead;
    // Both halves are taken over together or not at all, so counters and achievements come from
    // the same load. On failure, data from an earlier load stays in place.
    if (ok) {
        _userMissionStatusData = std::move(*_statusReadAnswer->resultData);
        _userMissionAchievedData = std::move(*_achievedReadAnswer->resultData);
    }
    _statusReadAnswer.reset();
    _achievedReadAnswer.reset();
    // The value is set before the event goes out, so a subscriber that reads it sees the new
    // state.
    _initialized.SetValue(ok);
    _onInitialized.OnNext(ok ? DBResult::Desc::Success : DBResult::Desc::Failure);
}

// ---------------------------------------------------------------- reading

bool MissionDataBaseModel::isAchieved(MissionId missionId) const {
    const auto* d = _userMissionAchievedData ? _userMissionAchievedData->GetAchievedData(missionId) : nullptr;
    // A missing record and a time of 0 both mean not achieved.
    return d && d->achievedDateTime() != 0;
}

bool MissionDataBaseModel::isRecieved(MissionId missionId) const {
    const auto* d = _userMissionAchievedData ? _userMissionAchievedData->GetAchievedData(missionId) : nullptr;
    // Tested separately from the achieved time, again with 0 as the mark for not yet.
    return d && d->recievedDateTime() != 0;
}

std::int32_t MissionDataBaseModel::GetCounter(StoreId storeId) const {
    // Before the counters are loaded this gives 0, which callers cannot tell from a stored 0.
    return _userMissionStatusData ? _userMissionStatusData->GetStatus(storeId) : 0;
}

// The meaning of the result depends on the process. Missions with a counter give its value,
// DailyGoles missions give the time they were achieved (0 if not yet), and an unknown mission or
// one without a counter gives -1.
std::int32_t MissionDataBaseModel::getStatus(MissionId missionId) const {
    const auto* mission = _mstData ? _mstData->GetData().Find(missionId) : nullptr;
    if (!mission) return -1;
    if (mission->process() == ProcessType::DailyGoles) {
        const auto* d = _userMissionAchievedData ? _userMissionAchievedData->GetAchievedData(missionId) : nullptr;
        return d ? d->achievedDateTime() : 0;
    }
    const auto counter = CounterOf(mission->process());
    return counter ? GetCounter(*counter) : -1;
}

// ---------------------------------------------------------------- feeding

void MissionDataBaseModel::SetCounter(StoreId storeId, std::int32_t value) {
    // The caller must have checked that the counters are loaded. Memory and buffer are changed
    // together. The buffer is keyed by counter, so three changes before a transaction lead to one
    // write with the last value.
    _userMissionStatusData->UpdateStatus(storeId, value);
    _updateMissionStatusData[storeId] = value;
}

void MissionDataBaseModel::BufferMission(MissionId missionId) {
    // Each id is held once, so a mission achieved and then received before the same transaction is
    // written as one record. Only the id is stored; the times are looked up when writing.
    if (std::find(_updateMissionAchievedData.begin(), _updateMissionAchievedData.end(), missionId) ==
        _updateMissionAchievedData.end()) {
        _updateMissionAchievedData.push_back(missionId);
    }
}

// The common path of the feeding methods: it merges the value into the counter by the rule of its
// process, then marks the missions of that process whose target is reached. It needs master data,
// counters and achievements, and changes nothing if one is absent.
void MissionDataBaseModel::AddTransactionCore(StoreId storeId, ProcessType process, std::int32_t value) {
    if (!_mstData || !_userMissionStatusData || !_userMissionAchievedData) return;
    const std::int32_t now = NowStamp();

    std::int32_t counted = value;
    const std::int64_t current = _userMissionStatusData->GetStatus(storeId);
    switch (RuleOf(process)) {
        case Rule::Add:
            // The sum is formed in 64 bits, so it cannot wrap before it is capped at CounterMax.
            counted = static_cast<std::int32_t>(std::min<std::int64_t>(current + value, CounterMax));
            SetCounter(storeId, counted);
            break;
        case Rule::KeepLarger:
            // Missions are then compared with the best value and not the latest: with 800 stored,
            // a score of 500 leaves `counted` at 800.
            counted = static_cast<std::int32_t>(std::max<std::int64_t>(current, value));
            SetCounter(storeId, counted);
            break;
        case Rule::Set: SetCounter(storeId, counted); break;
        // The counter stays as it is, and `counted` remains the value passed in. DailyGoles
        // compares its number of achieved missions with the targets this way.
        case Rule::None: break;
    }

    bool dailyAchieved = false;
    for (const auto& [missionId, mission] : _mstData->GetData()) {
        // Reaching the target exactly is enough: a target of 10 is met at 10. A mission already
        // achieved is skipped and so keeps its first time.
        if (mission.process() != process || isAchieved(missionId) || mission.value() > counted) continue;
        _userMissionAchievedData->UpdateAchieved(missionId, now);
        BufferMission(missionId);
        if (mission.type() == MstMissionData::CategoryType::Daily) dailyAchieved = true;
    }

    // Records that the daily counters belong to the current period, so a later
    // AddTransactionPreDaily in that period does not reset them.
    if (process == ProcessType::DailyGoles || dailyAchieved) SetCounter(StoreId::DailyUpdateAt, CurrentPeriod());
}

void MissionDataBaseModel::AddTransactionPreDaily() {
    if (!_userMissionStatusData) return;
    const std::int32_t period = CurrentPeriod();
    // Resets once per period. With 20 stored and a current period of 21, the three counters become
    // 0 and 21 is stored, so a second call returns here. A clock set back gives a smaller period
    // and resets nothing.
    if (_userMissionStatusData->GetStatus(StoreId::DailyUpdateAt) >= period) return;
    SetCounter(StoreId::DailyFitCount, 0);
    SetCounter(StoreId::DailyDefeatCount, 0);
    SetCounter(StoreId::DailyScoreRecode, 0);
    SetCounter(StoreId::DailyUpdateAt, period);
}

void MissionDataBaseModel::AddTransactionStageResult(const std::string& episodeId, const std::string& /*stageId*/,
                                                     bool isFirst, std::int32_t score, std::int32_t fitCount,
                                                     std::int32_t defeatCount) {
    // The order matters. The reset comes first because it would wipe the values of this stage if
    // it ran later, and AddTransactionDaily follows the three daily feeds because it counts the
    // missions they have just achieved.
    AddTransactionPreDaily();
    AddTransactionCore(StoreId::DailyScoreRecode, ProcessType::DailyScoreRecode, score);
    AddTransactionCore(StoreId::DailyFitCount, ProcessType::DailyFitCount, fitCount);
    AddTransactionCore(StoreId::DailyDefeatCount, ProcessType::DailyDefeatCount, defeatCount);
    AddTransactionDaily();
    AddTransactionCollectButtonNum();
    AddTransactionStarNum();
    if (isFirst) AddTransactionStageClearNum(episodeId);
}

void MissionDataBaseModel::AddTransactionDaily() {
    if (!_mstData) return;
    // Counted from the achievement records on each call, so calling twice does not count double.
    // With three Daily missions of which two are achieved, the result is 2, enough for a
    // DailyGoles mission with a target of 2.
    std::int32_t achieved = 0;
    for (const auto& [missionId, mission] : _mstData->GetData()) {
        if (mission.type() != MstMissionData::CategoryType::Daily) continue;
        const auto* d = _userMissionAchievedData ? _userMissionAchievedData->GetAchievedData(missionId) : nullptr;
        if (d && d->achievedDateTime() > 0) ++achieved;
    }
    // DailyUpdateAt is not fed with this count: the rule for DailyGoles is None, and the counter
    // receives the current period instead.
    AddTransactionCore(StoreId::DailyUpdateAt, ProcessType::DailyGoles, achieved);
}

// Adds to whatever count is stored. The reset for a new day is the separate
// AddTransactionPreDaily, which must run first; this also holds for the defeat count and the
// score.
void MissionDataBaseModel::AddTransactionFitCount(std::int32_t value) {
    AddTransactionCore(StoreId::DailyFitCount, ProcessType::DailyFitCount, value);
}

void MissionDataBaseModel::AddTransactionDefeatCount(std::int32_t value) {
    AddTransactionCore(StoreId::DailyDefeatCount, ProcessType::DailyDefeatCount, value);
}

void MissionDataBaseModel::AddTransactionScore(std::int32_t score) {
    // A lower score than the stored one changes no value, since the larger is kept.
    AddTransactionCore(StoreId::DailyScoreRecode, ProcessType::DailyScoreRecode, score);
}

void MissionDataBaseModel::AddTransactionStageClearNum(const std::string& /*episodeId*/) {
    if (!_areaModel) return;
    // The area model recounts before its total is read, and the total replaces the counter.
    _areaModel->CalculateClearedStageCount();
    AddTransactionCore(StoreId::StageCountTotal, ProcessType::NormalStageNum, _areaModel->clearedStageCount());
}

void MissionDataBaseModel::AddTransactionUpgradeButtonCount() {
    AddTransactionCore(StoreId::NormalUpgreadeButtonCount, ProcessType::NormalUpgradeCount, 1);
}

void MissionDataBaseModel::AddTransactionCollectButtonNum() {
    if (!_statusModel) return;
    // One owned button is left out of the count: a player with 4 buttons has the counter set to 3.
    const int owned = _statusModel->statusData().buttonGrowthData().buttonItemCount();
    AddTransactionCore(StoreId::NormalCollectButtonCount, ProcessType::NormalCollectButtonNum, owned - 1);
}

void MissionDataBaseModel::AddTransactionStarNum() {
    if (!_areaModel) return;
    // Recounted first, like the cleared stages, so the stored total follows the current stars.
    _areaModel->CalculateStarCount();
    AddTransactionCore(StoreId::StarCountTotal, ProcessType::NormalCollectStarNum, _areaModel->StarCount());
}

void MissionDataBaseModel::AddTransactionRecieveItem(MissionId missionId) {
    // Only marks the mission and queues its record. Whether it has been achieved, and handing over
    // the prize, are the caller's concern.
    if (!_userMissionAchievedData) return;
    // 0 reads as "not received": a clock at (or before) 1970 still marks it.
    _userMissionAchievedData->UpdateRecieved(missionId, std::max<std::int32_t>(NowStamp(), 1));
    BufferMission(missionId);
}

// ---------------------------------------------------------------- transaction

void MissionDataBaseModel::RunTransaction() {
    if (!_userMissionStatusDataBase || !_userMissionAchievedDataBase) {
        _onCompleteRunTransaction.OnNext(DBResult::Desc::Failure);
        return;
    }
    // Opened and emptied before either write is sent, because a store may answer inside the call.
    _isBusyTransaction = true;
    _onCompleteTransactionStatusData.reset();
    _onCompleteTransactionAchievedData.reset();

    // An empty buffer counts as a successful half without a write, so a transaction with no
    // changes still reports Success.
    if (_updateMissionStatusData.empty()) {
        _onCompleteTransactionStatusData = DBResult::Desc::Success;
    } else {
        const auto counters = _updateMissionStatusData;  // the handler may clear the buffer
        _userMissionStatusDataBase->QueryUpdateUserMissionStatus(counters);
    }

    if (_updateMissionAchievedData.empty() || !_userMissionAchievedData) {
        _onCompleteTransactionAchievedData = DBResult::Desc::Success;
    } else {
        // The records are pointers into the loaded achievements, gathered only now so that they
        // carry the latest times. An id without a record is left out.
        std::vector<const IReadOnlyAchieveData*> records;
        records.reserve(_updateMissionAchievedData.size());
        for (MissionId id : _updateMissionAchievedData) {
            if (const auto* d = _userMissionAchievedData->GetAchievedData(id)) records.push_back(d);
        }
        _userMissionAchievedDataBase->QueryUpdateUserMissionAchievedData(records);
    }
    // Reports the result when neither half needed a write, since no handler runs then. If the
    // handlers have already finished the transaction, the busy flag is down and this does nothing.
    OnTransactionHalf();
}

void MissionDataBaseModel::OnTransactionHalf() {
    if (!_isBusyTransaction || !_onCompleteTransactionStatusData || !_onCompleteTransactionAchievedData) return;
    // A half that failed keeps its buffer, so the next transaction writes it again.
    if (_onCompleteTransactionStatusData->isSuccess()) _updateMissionStatusData.clear();
    // The halves are cleared independently: if only the counters failed, the achievements are not
    // written again next time.
    if (_onCompleteTransactionAchievedData->isSuccess()) _updateMissionAchievedData.clear();
    // Lowered before the result goes out, so a subscriber can start the next transaction from its
    // handler.
    _isBusyTransaction = false;
    // Copied out of the slots, because a transaction started by a subscriber empties them. A
    // failed counter write takes precedence; otherwise the result of the achievement half stands
    // for both.
    const DBResult result = _onCompleteTransactionStatusData->isFailure() ? *_onCompleteTransactionStatusData
                                                                          : *_onCompleteTransactionAchievedData;
    _onCompleteRunTransaction.OnNext(result);
}

// The handlers are disconnected first, so no store answer reaches a model that is being emptied.
// Buffered changes are discarded, so RunTransaction must have finished before this if they are to
// be kept. Afterwards the null checks in the methods above turn feeding and loading into calls
// without effect.
void MissionDataBaseModel::Dispose() {
    _disposeres.Clear();
    _onInitialized.OnCompleted();
    _onCompleteRunTransaction.OnCompleted();
    _mstMissionDataBase = nullptr;
    _userMissionStatusDataBase = nullptr;
    _userMissionAchievedDataBase = nullptr;
    _statusModel = nullptr;
    _areaModel = nullptr;
    _mstData = nullptr;
    _userMissionStatusData.reset();
    _userMissionAchievedData.reset();
    _updateMissionStatusData.clear();
    _updateMissionAchievedData.clear();
}
