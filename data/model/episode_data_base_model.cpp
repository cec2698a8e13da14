/*
 * Runs an episode's start-up and saving as a chain of queries whose answers come back through
 * subscriptions made once in the constructor. Initialize gathers the master and existence answers,
 * then a missing record is created, and the record is read, completed from the master data and
 * published. The flags _initializing, _creating, _reading and _isRunningTransaction tell which
 * answer is awaited; one that arrives while its flag is down is dropped. Changes go straight into
 * _userData and put the stage id in _updatedStages, which RunTransaction turns into one write and
 * which is emptied only on Success.
 */
#include "data/model/episode_data_base_model.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/rx/sources.h"

using ChallengeType = MstEpisodeData::ChallengeData::Type;

EpisodeDataBaseModel::EpisodeDataBaseModel(IMstEpisodeDataBase& mstEpisodeDataBase,
                                           IUserEpisodeDataBase& userEpisodeDataBase)
    : _mstEpisodeDataBase(&mstEpisodeDataBase), _userEpisodeDataBase(&userEpisodeDataBase) {
    // Reserves room to avoid early reallocations; it is no limit, and the list grows past it if
    // more stages change.
    _updatedStages.reserve(_TransactionBufferNum);
    mstEpisodeDataBase.onCompleteQueryGetMstEpisodeData()
        .Subscribe([this](const DBTaskResult<const MstEpisodeData*>& r) {
            // Only the first master answer of a start counts. The existence handler below follows
            // the same rule, and the two may answer in either order.
            if (!_initializing || _mstAnswer) return;
            _mstAnswer = r;
            OnInitialAnswer();
        })
        .AddTo(_subscriveDisposer);
    userEpisodeDataBase.onCompleteQueryConfirmUserEpisodeDataExist()
        .Subscribe([this](const DBTaskResult<bool>& r) {
            if (!_initializing || _existAnswer) return;
            _existAnswer = r;
            OnInitialAnswer();
        })
        .AddTo(_subscriveDisposer);
    userEpisodeDataBase.onCompleteQueryCreateUserEpisodeData()
        .Subscribe([this](const DBResult& r) { OnCreated(r); })
        .AddTo(_subscriveDisposer);
    userEpisodeDataBase.onCompleteQueryGetUserEpisodeData()
        .Subscribe([this](const IUserEpisodeDataBase::GetResult& r) { OnRead(r); })
        .AddTo(_subscriveDisposer);
    userEpisodeDataBase.onCompleteQueryUpdateUserEpisodeStageData()
        .Subscribe([this](const DBResult& r) { OnUpdated(r); })
        .AddTo(_subscriveDisposer);
}

// Keeps the order of the master's stage ids. hasDependencyStages looks at dependency stages alone,
// so a stage that waits only on challenges gets false.
TrnUserEpisodeLayout EpisodeDataBaseModel::ToLayout(const MstEpisodeData& mstData) {
    TrnUserEpisodeLayout layout;
    layout.episodeId = mstData.episodeId();
    for (const std::string& stageId : mstData.stageIds()) {
        const auto* stage = mstData.GetStageData(stageId);
        TrnUserEpisodeLayout::Stage s;
        s.stageId = stageId;
        s.hasDependencyStages = !stage->dependencyClearStages().empty();
        for (const auto& c : stage->challenges()) s.challengeIds.push_back(c.challengeId());
        layout.stages.push_back(std::move(s));
    }
    return layout;
}

// ---------------------------------------------------------------- initialisation

void EpisodeDataBaseModel::Initialize(const std::string& episodeId) {
    // Both pointers are null after Dispose; the call then returns without publishing anything.
    if (!_mstEpisodeDataBase || !_userEpisodeDataBase) return;
    _episodeId = episodeId;
    _mstData = nullptr;
    _userData.reset();
    // Also switches onInitialized() back from the immediate Success to the subject, so subscribers
    // wait for this new start.
    _initialized = false;
    _mstAnswer.reset();
    _existAnswer.reset();
    // Must be raised before the queries: a source may answer inside the call, and its handler
    // drops answers while this is false.
    _initializing = true;
    _mstEpisodeDataBase->QueryGetMstEpisodeData(episodeId);
    _userEpisodeDataBase->QueryConfirmUserEpisodeDataExist(episodeId);
}

// Called after each of the two answers; the first call returns here and the second carries on.
void EpisodeDataBaseModel::OnInitialAnswer() {
    if (!_mstAnswer || !_existAnswer) return;
    _initializing = false;
    // A master answer that reports success but carries a null pointer is counted as Failure, so
    // _mstData is never set to null and then dereferenced below.
    const InitializeResult init{
        _mstAnswer->result.isSuccess() && _mstAnswer->resultData && _existAnswer->result.isSuccess()
            ? DBResult::Desc::Success
            : DBResult::Desc::Failure,
        _mstAnswer->resultData, _existAnswer->resultData};
    if (init.result.isFailure()) {
        Publish(DBResult::Desc::Failure);
        return;
    }
    _mstData = init.mstData;
    if (init.userDataExist) {
        // As in Initialize, the flag goes up before the query so that an answer given within the
        // call is accepted.
        _reading = true;
        _userEpisodeDataBase->QueryGetUserEpisodeData(_episodeId);
    } else {
        _creating = true;
        _userEpisodeDataBase->QueryCreateUserEpisodeData(ToLayout(*_mstData));
    }
}

void EpisodeDataBaseModel::OnCreated(const DBResult& result) {
    if (!_creating) return;
    _creating = false;
    if (result.isFailure()) {
        Publish(DBResult::Desc::Failure);
        return;
    }
    // Creation reports only a result, not the record, so a new file is read back along the same
    // path as an existing one.
    _reading = true;
    _userEpisodeDataBase->QueryGetUserEpisodeData(_episodeId);
}

// With master data present, both branches end in Success: a record that cannot be read is
// replaced, not reported as a failed start.
void EpisodeDataBaseModel::OnRead(const IUserEpisodeDataBase::GetResult& result) {
    if (!_reading) return;
    _reading = false;
    if (!_mstData) return Publish(DBResult::Desc::Failure);
    if (result.result.isSuccess() && result.resultData) {
        _userData.emplace(CompleteRecord(*result.resultData));
        ReopenPlayableStages();
    } else {
        // An unreadable file must not cost later runs: start from the creation
        // values and list every stage, so the next transaction writes the whole
        // record (the storage keeps the unreadable bytes aside on that write).
        engine::Log::Dev("episode model: \"" + TrnUserEpisodeDataSave::FileName(_episodeId) +
                         "\" cannot be read; the episode starts from its creation values");
        // Completing an empty record gives each master stage its creation values, so no separate
        // code is needed to build a fresh one.
        _userData.emplace(CompleteRecord(TrnUserEpisodeData(_episodeId, {}, this)));
        for (const std::string& stageId : _mstData->stageIds()) ListStage(stageId);
    }
    Publish(DBResult::Desc::Success);
}

void EpisodeDataBaseModel::ReopenPlayableStages() {
    // A stage without dependency stages is created playable and never locked
    // again; one whose dependencies are met was opened when they were. A lost
    // isPlayable (read as locked) is restored and written with the next
    // transaction.
    for (const std::string& stageId : _mstData->stageIds()) {
        auto* stage = _userData->GetEditableStageData(stageId);
        if (!stage || stage->isPlayable()) continue;
        // The first test ignores challenges, matching the creation rule: a stage with no
        // dependency stages but an uncleared dependency challenge is reopened here, although
        // CheckPlayable would return false for it.
        if (_mstData->GetStageData(stageId)->dependencyClearStages().empty() || CheckPlayable(stageId)) {
            AddTransactionStagePlayable(stageId);
        }
    }
}

// The flag is set before the result goes out, so a handler that calls initialized() sees the new
// state.
void EpisodeDataBaseModel::Publish(DBResult result) {
    _initialized = result.isSuccess();
    _onInitialize.OnNext(result);
}

// Adds what the master data has and the record lacks, and removes nothing. With a record of stage
// A holding c1, and a master of A with c1 and c2 plus stage B, the result is A with c1 as saved
// and c2 uncleared, and B at its creation values.
TrnUserEpisodeData EpisodeDataBaseModel::CompleteRecord(TrnUserEpisodeData record) const {
    using StageData = TrnUserEpisodeData::StageData;
    using ChallengeData = TrnUserEpisodeData::ChallengeData;
    std::map<std::string, StageData> stages;
    for (const std::string& stageId : record.stageIds()) stages.emplace(stageId, *record.GetEditableStageData(stageId));

    for (const std::string& stageId : _mstData->stageIds()) {
        const auto* mst = _mstData->GetStageData(stageId);
        auto it = stages.find(stageId);
        if (it == stages.end()) {
            // Creation values: playable exactly when no stage must be cleared first.
            std::map<std::string, ChallengeData> challenges;
            for (const auto& c : mst->challenges()) {
                challenges.emplace(c.challengeId(), ChallengeData(stageId, c.challengeId(), false));
            }
            stages.emplace(stageId, StageData(_episodeId, stageId, mst->dependencyClearStages().empty(), false, 0, 0,
                                              0, std::move(challenges), false, false, false));
            continue;
        }
        const StageData& old = it->second;
        bool missing = false;
        // Stages that already hold all their master challenges are left as they are; only the
        // others are rebuilt.
        for (const auto& c : mst->challenges()) missing = missing || !old.GetChallengeData(c.challengeId());
        if (!missing) continue;
        std::map<std::string, ChallengeData> challenges = old.challenges();
        for (const auto& c : mst->challenges()) {
            // emplace leaves an existing key alone, so a challenge already in the record keeps its
            // cleared flag and only absent ones start uncleared.
            challenges.emplace(c.challengeId(), ChallengeData(stageId, c.challengeId(), false));
        }
        // old refers to the very element being assigned. The new value is fully built from it
        // before the assignment overwrites it, so the reads must stay within this expression.
        it->second = StageData(old.episodeId(), stageId, old.isPlayable(), old.isCleared(), old.bestHappyScore(),
                               old.bestTimeMilliSec(), old.bestMoveDist(), std::move(challenges),
                               old.unlockStageAnimPlayed(), old.clearStageAnimPlayed(),
                               old.clearAllChallengeAnimPlayed());
    }
    return TrnUserEpisodeData(record.episodeId(), std::move(stages), this);
}

// The subject does not replay, so a caller arriving after a successful start gets a ready Success
// instead. After a failure a new subscriber hears nothing until the next Initialize.
engine::rx::Observable<DBResult> EpisodeDataBaseModel::onInitialized() const {
    if (_initialized) return engine::rx::Return(DBResult(DBResult::Desc::Success));
    return _onInitialize.AsObservable();
}

// ---------------------------------------------------------------- queries

bool EpisodeDataBaseModel::IsChallengeCleared(const std::string& challengeId) const {
    // No record and an unknown id both read as not cleared, which keeps dependent stages locked.
    const auto* c = _userData ? _userData->GetChallengeData(challengeId) : nullptr;
    return c && c->isCleared();
}

// Dependency stages and dependency challenges must all be cleared; a stage with neither passes
// both loops and is playable. An unknown stage, or a model without its data, gives false.
bool EpisodeDataBaseModel::CheckPlayable(const std::string& stageId) const {
    if (!_mstData || !_userData || !_mstData->ContainsStage(stageId)) return false;
    const auto* mst = _mstData->GetStageData(stageId);
    for (const std::string& dep : mst->dependencyClearStages()) {
        const auto* stage = _userData->GetStageData(dep);
        if (!stage || !stage->isCleared()) return false;
    }
    for (const std::string& dep : mst->dependencyChallengeIds()) {
        if (!IsChallengeCleared(dep)) return false;
    }
    return true;
}

// Walks the challenges of the record but takes their kind from the master data. A stage with one
// cleared star challenge, one uncleared star challenge and one of another kind gives 1 cleared of
// 2.
StageStarChallengeInfo EpisodeDataBaseModel::GetStarChallengeInfo(const std::string& stageId) const {
    StageStarChallengeInfo info;
    const auto* stage = _userData ? _userData->GetStageData(stageId) : nullptr;
    if (!stage || !_mstData) return info;
    for (const std::string& id : stage->challengeIds()) {
        const auto isClear = IsClearChallenge(_episodeId, id);
        // Tests whether the lookup found the challenge, not whether it is of the Clear type. Ids
        // the master data lacks are skipped, so the master pointer below can be used without a
        // null check.
        if (!isClear) continue;
        const auto* mst = _mstData->GetChallengeData(id);
        if (!mst->isStarChallenge()) continue;
        ++info.starChallengeNum;
        if (stage->GetChallengeData(id)->isCleared()) ++info.clearedStarChallengeNum;
    }
    return info;
}

StageStarChallengeInfo EpisodeDataBaseModel::GetEpisodeStarChallengeInfo() const {
    StageStarChallengeInfo total;
    if (!_mstData) return total;
    // Sums over the master's stages: stages with 1 of 3 and 2 of 3 give 3 of 6.
    for (const std::string& stageId : _mstData->stageIds()) {
        const auto info = GetStarChallengeInfo(stageId);
        total.clearedStarChallengeNum += info.clearedStarChallengeNum;
        total.starChallengeNum += info.starChallengeNum;
    }
    return total;
}

int EpisodeDataBaseModel::GetUnLockStarNum(const std::string& stageId) const {
    if (!_mstData || !_mstData->ContainsStage(stageId)) return 0;
    int stars = 0;
    for (const std::string& dep : _mstData->GetStageData(stageId)->dependencyChallengeIds()) {
        const auto* c = _mstData->GetChallengeData(dep);
        // Only EpisodeStar challenges carry a star count in param. Dependencies with params 5 and
        // 10 of that type give 15, and other types add nothing.
        if (c && c->type() == ChallengeType::EpisodeStar) stars += c->param();
    }
    return stars;
}

// An empty result means this model cannot tell, either because the episode or stage is not its own
// or because nothing is loaded; callers must keep it apart from false.
std::optional<bool> EpisodeDataBaseModel::IsBossStage(const std::string& episodeId, const std::string& stageId) const {
    if (!_mstData || episodeId != _episodeId || !_mstData->ContainsStage(stageId)) return std::nullopt;
    return _mstData->GetStageData(stageId)->type() == MstEpisodeData::StageData::Type::Boss;
}

std::optional<bool> EpisodeDataBaseModel::IsClearChallenge(const std::string& episodeId,
                                                           const std::string& challengeId) const {
    if (!_mstData || episodeId != _episodeId) return std::nullopt;
    // Looked up through the stages so a missing id stays quiet.
    const auto slash = challengeId.find('/');
    // The stage id is the part before the first slash, so "s01/c02" gives "s01". Without a slash
    // substr takes the whole id, and the npos test below rejects it.
    const std::string stageId = challengeId.substr(0, slash);
    if (slash == std::string::npos || !_mstData->ContainsStage(stageId)) return std::nullopt;
    for (const auto& c : _mstData->GetStageData(stageId)->challenges()) {
        if (c.challengeId() == challengeId) return c.type() == ChallengeType::Clear;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- changes

void EpisodeDataBaseModel::ListStage(const std::string& stageId) {
    // Keeps each id once, in order of first change, so a stage changed three times before a save
    // is written once.
    if (std::find(_updatedStages.begin(), _updatedStages.end(), stageId) == _updatedStages.end()) {
        _updatedStages.push_back(stageId);
    }
}

// The caller must have checked that a record exists. One pass is enough, because CheckPlayable
// looks at cleared flags and opening a stage clears nothing that could open another.
void EpisodeDataBaseModel::UnlockPlayableStages() {
    for (const std::string& stageId : _userData->stageIds()) {
        const auto* stage = _userData->GetStageData(stageId);
        if (!stage->isPlayable() && CheckPlayable(stageId)) AddTransactionStagePlayable(stageId);
    }
}

void EpisodeDataBaseModel::AddTransactionSetStageResult(const std::string& stageId, bool cleared,
                                                        std::int32_t happyScore, std::int32_t clearTimeMilliSec,
                                                        std::int32_t moveDist) {
    auto* stage = _userData ? _userData->GetEditableStageData(stageId) : nullptr;
    if (!stage) return;
    // The result has to be stored before UnlockPlayableStages, which reads the cleared flags. If B
    // depends only on A and is still locked, clearing A lists A and then B, and both go into the
    // next write.
    stage->SetPlayResult(cleared, happyScore, clearTimeMilliSec, moveDist);
    ListStage(stageId);
    UnlockPlayableStages();
}

void EpisodeDataBaseModel::AddTransactionChallengeClear(const std::string& challengeId,
                                                        const PresentReceiver& receivePresent) {
    auto* challenge = _userData ? _userData->GetEditableChallengeData(challengeId) : nullptr;
    if (!challenge) return;
    challenge->SetCleared();
    ListStage(challenge->stageId());
    // Again only asks whether the master data knows the challenge, whatever its type. One found in
    // the record alone is still cleared and listed but pays no present.
    if (IsClearChallenge(_episodeId, challengeId)) {
        const auto* mst = _mstData->GetChallengeData(challengeId);
        if (mst->hasPresent() && receivePresent) receivePresent(mst->presentId());
    }
    UnlockPlayableStages();
}

// Opens the stage without checking its dependencies; that decision lies with the caller.
void EpisodeDataBaseModel::AddTransactionStagePlayable(const std::string& stageId) {
    auto* stage = _userData ? _userData->GetEditableStageData(stageId) : nullptr;
    if (!stage) return;
    stage->MakePlayable();
    ListStage(stageId);
}

// The three checks are independent, so one call can mark several animations of a stage. A flag
// already set is skipped, so a second call with no progress in between lists nothing.
void EpisodeDataBaseModel::AddTransactionUpdateStageAnimFlg() {
    if (!_mstData || !_userData) return;
    for (const std::string& stageId : _mstData->stageIds()) {
        auto* stage = _userData->GetEditableStageData(stageId);
        if (!stage) continue;
        bool marked = false;
        if (!stage->unlockStageAnimPlayed() && stage->isPlayable()) {
            stage->FlgOnUnlockStageAnimPlayed();
            marked = true;
        }
        if (!stage->clearStageAnimPlayed() && stage->isPlayable() && stage->isCleared()) {
            stage->FlgOnClearStageAnimPlayed();
            marked = true;
        }
        // Needs the stage cleared as well as its star challenges, so finishing the challenges
        // alone does not mark this animation.
        if (!stage->clearAllChallengeAnimPlayed() && stage->isCleared() &&
            GetStarChallengeInfo(stageId).clearCompletely()) {
            stage->FlgOnClearAllChallengeAnimPlayed();
            marked = true;
        }
        if (marked) ListStage(stageId);
    }
}

// ---------------------------------------------------------------- transaction

void EpisodeDataBaseModel::RunTransaction() {
    // Raised before anything else because OnUpdated ignores results while it is down. The early
    // exits below also go through OnUpdated, so each of them reports just as a real write does.
    _isRunningTransaction = true;
    if (!_userData) {
        // Without a record no play could be recorded: never report it saved.
        OnUpdated(DBResult::Desc::Failure);
        return;
    }
    if (_updatedStages.empty()) {
        OnUpdated(DBResult::Desc::Success);
        return;
    }
    if (!_userEpisodeDataBase) {
        OnUpdated(DBResult::Desc::Failure);
        return;
    }
    // These point into _userData and are not copies, so the store sees the current values and the
    // record must not be replaced while the query uses them.
    std::vector<const IReadOnlyTrnUserEpisodeStageData*> stages;
    stages.reserve(_updatedStages.size());
    for (const std::string& id : _updatedStages) {
        if (const auto* s = _userData->GetStageData(id)) stages.push_back(s);
    }
    _userEpisodeDataBase->QueryUpdateUserEpisodeStageData(stages);
}

void EpisodeDataBaseModel::OnUpdated(const DBResult& result) {
    if (!_isRunningTransaction) return;
    // Lowered before publishing, so a handler may start the next transaction from within the
    // notification, and a repeated store answer is dropped.
    _isRunningTransaction = false;
    // On Failure the stages stay listed so the next transaction writes them.
    if (result.isSuccess()) _updatedStages.clear();
    _onCompleteRunTransaction.OnNext(result);
}

void EpisodeDataBaseModel::Dispose() {
    // Subscriptions go first, so no store answer can reach the model once its pointers are null.
    // The destructor calls this too, so it may run a second time after an explicit Dispose.
    _subscriveDisposer.Clear();
    _onInitialize.OnCompleted();
    _onCompleteRunTransaction.OnCompleted();
    _mstData = nullptr;
    _mstEpisodeDataBase = nullptr;
    _userEpisodeDataBase = nullptr;
}
