// TrnUserEpisodeDataSave: the episode save store, one file per episode
// ("trn_sync_user_" + episode id + ".json"). For every stage S the file holds
// S + "/data/" + {bestHappyScore, bestTimeMilliSec, bestMoveDist} (int),
// {isCleared, isPlayable, unlockAnimPlayed, clearAnimPlayed,
// allMissionClearAnimPlayed} (bool), and one bool per challenge id
// (S + "/" + name). Each QueryX reports on onCompleteQueryX before it returns.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/db_task_result.h"
#include "data/ld_util.h"
#include "data/query_completion.h"
#include "data/store/trn_user_episode_data.h"
#include "engine/rx/observable.h"

// The stages and challenges a new episode file is created with (taken from
// the episode's master data).
struct TrnUserEpisodeLayout {
    struct Stage {
        std::string stageId;
        // The master record lists dependency stages: the stage starts locked.
        bool hasDependencyStages = false;
        std::vector<std::string> challengeIds;
    };
    std::string episodeId;
    std::vector<Stage> stages;  // in master order
};

class IUserEpisodeDataBase {
public:
    using GetResult = DBTaskResult<std::optional<TrnUserEpisodeData>>;

    virtual ~IUserEpisodeDataBase() = default;
    virtual void QueryConfirmUserEpisodeDataExist(const std::string& episodeId) = 0;
    virtual engine::rx::Observable<DBTaskResult<bool>> onCompleteQueryConfirmUserEpisodeDataExist() const = 0;
    virtual void QueryCreateUserEpisodeData(const TrnUserEpisodeLayout& mstData) = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryCreateUserEpisodeData() const = 0;
    virtual void QueryGetUserEpisodeData(const std::string& episodeId) = 0;
    virtual engine::rx::Observable<GetResult> onCompleteQueryGetUserEpisodeData() const = 0;
    virtual void QueryUpdateUserEpisodeStageData(const std::vector<const IReadOnlyTrnUserEpisodeStageData*>& stages) = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryUpdateUserEpisodeStageData() const = 0;
    virtual void Dispose() = 0;
};

class TrnUserEpisodeDataSave : public IUserEpisodeDataBase {
public:
    static inline const std::string _UserStatusRootNodeName = "trn_sync_user_";

    // The lookup is handed to every record read (not owned; may be null).
    TrnUserEpisodeDataSave(std::string userId, const IEpisodeMasterLookup* areaModel);

    static std::string FileName(const std::string& episodeId) {
        return _UserStatusRootNodeName + episodeId + LDUtil::FileExtName;
    }

    void QueryConfirmUserEpisodeDataExist(const std::string& episodeId) override;
    engine::rx::Observable<DBTaskResult<bool>> onCompleteQueryConfirmUserEpisodeDataExist() const override {
        return _onConfirmDataExist.AsObservable();
    }
    // Writes every key of a fresh file.
    void QueryCreateUserEpisodeData(const TrnUserEpisodeLayout& mstData) override;
    engine::rx::Observable<DBResult> onCompleteQueryCreateUserEpisodeData() const override {
        return _onCreateData.AsObservable();
    }
    // Failure with no record when the load fails or the file holds no stage.
    // An entry that cannot be used (a key without a second part, a value of
    // another type) is left out and marks the file damaged; a stage field that
    // is missing or left out takes its creation value (locked for isPlayable).
    void QueryGetUserEpisodeData(const std::string& episodeId) override;
    engine::rx::Observable<GetResult> onCompleteQueryGetUserEpisodeData() const override {
        return _onGetData.AsObservable();
    }
    // Writes the given stages' keys into the file named by the first record
    // with an episode id; Failure when none has one.
    void QueryUpdateUserEpisodeStageData(const std::vector<const IReadOnlyTrnUserEpisodeStageData*>& stages) override;
    engine::rx::Observable<DBResult> onCompleteQueryUpdateUserEpisodeStageData() const override {
        return _onUpdateData.AsObservable();
    }
    void Dispose() override;

private:
    std::optional<TrnUserEpisodeData> BuildRecord(const LDUtil::Dictionary& values) const;

    QueryCompletion<DBTaskResult<bool>> _onConfirmDataExist;
    QueryCompletion<DBResult> _onCreateData;
    QueryCompletion<DBResult> _onUpdateData;
    QueryCompletion<GetResult> _onGetData;
    std::string _loadingEpisodeId;
    bool _isBusy = false;
    const IEpisodeMasterLookup* _areaModel = nullptr;
    std::unique_ptr<LDUtil> _ldUtil;
    std::string _userId;
};
