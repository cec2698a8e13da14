// EpisodeDataBaseModel: one episode's master data joined with its save
// record: which stages may be played, star challenges per stage and episode,
// the stars that unlock a stage. Play results, challenge clears and shown map
// animations change the record in memory at once and list the stage; the
// listed stages are written by RunTransaction.
//
// A stage (or challenge) that the master data has and the file lacks, as when
// the master data gains a stage after the file was made, reads as its
// creation values. A file that cannot be read gives the whole record its
// creation values and lists every stage, so the next transaction rewrites it.
//
// The source and the store are not owned and must outlive the model (or the
// model is disposed first).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/db_task_result.h"
#include "data/master/master_data_sources.h"
#include "data/store/trn_user_episode_data_save.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "common/stage_star_challenge_info.h"

class UserStatusDataBaseModel;

// The view of an episode model that screens hold.
class IReadOnlyEpisodeDataBaseModel {
public:
    virtual ~IReadOnlyEpisodeDataBaseModel() = default;
    virtual const std::string& episodeId() const = 0;
    virtual StageStarChallengeInfo GetEpisodeStarChallengeInfo() const = 0;
    // Null before the master data is loaded.
    virtual const MstEpisodeData* mstData() const = 0;
    // Null until the record is read.
    virtual const IReadOnlyTrnUserEpisodeData* userData() const = 0;
    virtual StageStarChallengeInfo GetStarChallengeInfo(const std::string& stageId) const = 0;
    virtual int GetUnLockStarNum(const std::string& stageId) const = 0;
};

class EpisodeDataBaseModel : public IReadOnlyEpisodeDataBaseModel, public IEpisodeMasterLookup {
public:
    struct InitializeResult {
        DBResult result;
        const MstEpisodeData* mstData = nullptr;
        bool userDataExist = false;
    };

    // Pays the present of a cleared challenge (the item model buffers it).
    using PresentReceiver = std::function<void(const std::string& presentId)>;

    static constexpr int _TransactionBufferNum = 20;

    EpisodeDataBaseModel(IMstEpisodeDataBase& mstEpisodeDataBase, IUserEpisodeDataBase& userEpisodeDataBase);
    ~EpisodeDataBaseModel() override { Dispose(); }
    EpisodeDataBaseModel(const EpisodeDataBaseModel&) = delete;
    EpisodeDataBaseModel& operator=(const EpisodeDataBaseModel&) = delete;

    // Loads the master data and the record, creating the file when it is
    // missing; reports on onInitialized before it returns.
    void Initialize(const std::string& episodeId);
    // After a successful initialisation a stream that yields Success at once.
    engine::rx::Observable<DBResult> onInitialized() const;
    bool initialized() const { return _initialized; }

    const std::string& episodeId() const override { return _episodeId; }
    const MstEpisodeData* mstData() const override { return _mstData; }
    const IReadOnlyTrnUserEpisodeData* userData() const override { return _userData ? &*_userData : nullptr; }
    TrnUserEpisodeData* editableUserData() { return _userData ? &*_userData : nullptr; }

    StageStarChallengeInfo GetStarChallengeInfo(const std::string& stageId) const override;
    StageStarChallengeInfo GetEpisodeStarChallengeInfo() const override;
    int GetUnLockStarNum(const std::string& stageId) const override;
    // Every dependency stage and dependency challenge is cleared.
    bool CheckPlayable(const std::string& stageId) const;

    void AddTransactionSetStageResult(const std::string& stageId, bool cleared, std::int32_t happyScore,
                                      std::int32_t clearTimeMilliSec, std::int32_t moveDist);
    void AddTransactionChallengeClear(const std::string& challengeId, const PresentReceiver& receivePresent);
    // The item model form: the present goes through its
    // AddTransactionRecievePresentDirectly (presentId, statusModel).
    template <class ItemModel>
    void AddTransactionChallengeClear(const std::string& challengeId, ItemModel& itemModel,
                                      UserStatusDataBaseModel& statusModel) {
        AddTransactionChallengeClear(challengeId, [&itemModel, &statusModel](const std::string& presentId) {
            if constexpr (requires { itemModel.AddTransactionRecievePresentDirectly(presentId, statusModel); }) {
                itemModel.AddTransactionRecievePresentDirectly(presentId, statusModel);
            } else {
                itemModel.AddTransactionRecievePresentDirectly(presentId, &statusModel);
            }
        });
    }
    void AddTransactionStagePlayable(const std::string& stageId);
    void AddTransactionUpdateStageAnimFlg();

    // Writes the listed stages; publishes the result on onCompleteRunTransaction
    // before it returns (Success at once when nothing is listed; Failure when
    // the model holds no record). On Failure the stages stay listed, so the
    // next transaction writes them again.
    void RunTransaction();
    engine::rx::Observable<DBResult> onCompleteRunTransaction() const { return _onCompleteRunTransaction.AsObservable(); }
    const std::vector<std::string>& updatedStages() const { return _updatedStages; }

    // IEpisodeMasterLookup, for this episode's stages and challenges.
    std::optional<bool> IsBossStage(const std::string& episodeId, const std::string& stageId) const override;
    std::optional<bool> IsClearChallenge(const std::string& episodeId, const std::string& challengeId) const override;

    void Dispose();

    // The layout a new file is created with.
    static TrnUserEpisodeLayout ToLayout(const MstEpisodeData& mstData);

private:
    void OnInitialAnswer();
    void OnCreated(const DBResult& result);
    void OnRead(const IUserEpisodeDataBase::GetResult& result);
    void OnUpdated(const DBResult& result);
    void ReopenPlayableStages();
    void Publish(DBResult result);
    TrnUserEpisodeData CompleteRecord(TrnUserEpisodeData record) const;
    void ListStage(const std::string& stageId);
    void UnlockPlayableStages();
    bool IsChallengeCleared(const std::string& challengeId) const;

    engine::rx::DisposeBag _subscriveDisposer;
    engine::rx::Subject<DBResult> _onInitialize;
    engine::rx::Subject<DBResult> _onCompleteRunTransaction;
    std::string _episodeId;
    bool _initialized = false;
    bool _isRunningTransaction = false;
    const MstEpisodeData* _mstData = nullptr;
    std::optional<TrnUserEpisodeData> _userData;
    IMstEpisodeDataBase* _mstEpisodeDataBase = nullptr;
    IUserEpisodeDataBase* _userEpisodeDataBase = nullptr;
    std::vector<std::string> _updatedStages;

    bool _initializing = false;
    bool _creating = false;
    bool _reading = false;
    std::optional<DBTaskResult<const MstEpisodeData*>> _mstAnswer;
    std::optional<DBTaskResult<bool>> _existAnswer;
};
