// The result screen's data model. Building it computes the stage result and
// queues every change of progress in the data models: the play and the
// challenge clears in the episode model, the coins and presents in the item
// model, the souvenirs in the souvenir model. Save writes the event clear flag
// and runs only the episode transaction; the item and souvenir changes stay
// queued for a menu screen's save.
//
// Owns nothing it is given: the models belong to the data root and must
// outlive it; the enemy map and the mission result are copied.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "foundation/startup/ui_manager.h"
#include "stage/result/stage_mission_result.h"
#include "stage/result/stage_result.h"
#include "stage/result_screen/i_result_ui_data_model.h"

class EpisodeDataBaseModel;
class ItemDataBaseModel;
class UserStatusDataBaseModel;
class MissionDataBaseModel;
class LotteryDataBaseModel;
class OmiyageDataBaseModel;
class EnemyDataBaseModel;

class ResultUIDataModel final : public IResultUIDataModel {
public:
    ResultUIDataModel(std::string stageId, std::string episodeId, bool fitStreet, int fitStreetNorma, int score,
                      float scoreRate, int coin, float coinRate, int maxSpeed, int limitSpeed,
                      std::map<std::string, int> enemyDownInfo, const std::vector<std::string>& getOmiyageList,
                      const StageMissionResult& missionResult, EpisodeDataBaseModel* episodeModel,
                      ItemDataBaseModel* itemModel, UserStatusDataBaseModel* statusModel,
                      MissionDataBaseModel* missionModel, LotteryDataBaseModel* lotteryModel,
                      OmiyageDataBaseModel* omiyageDataBaseModel, EnemyDataBaseModel* enemyDataBaseModel,
                      int otakaraNum, const IItemIconProvider* collectionIconProvider);
    ~ResultUIDataModel() override = default;
    ResultUIDataModel(const ResultUIDataModel&) = delete;
    ResultUIDataModel& operator=(const ResultUIDataModel&) = delete;

    const ResultStageClearUIView::EntryInfo& stageResultEntryInfo() const override { return _resultEntryInfo; }
    const ResultMissionClearUIView::EntryInfo& missionEntryInfo() const override { return _missionEntryInfo; }
    const std::optional<ResultLevelUpUIView::EntryInfo>& levelUpEntryInfo() const override { return _levelUpEntryInfo; }
    const std::optional<ResultOtakaraUIView::EntryInfo>& itemEntryInfo() const override { return _itemEntryInfo; }
    // The stage's souvenir icon source the collection view draws with.
    const IItemIconProvider* collectionIconProvider() const { return _collectionIconProvider; }
    const std::optional<ResultCollectionUIView::EntryInfo>& collectionEntryInfo() const override {
        return _collectionEntryInfo;
    }
    void Save() override;
    engine::rx::Observable<bool> onCompleteSave() const override { return _onSave.AsObservable(); }
    const std::map<std::string, int>& enemyDownInfo() const override { return _enemyDownInfo; }
    const std::string& episodeSymbol() const override { return _episodeId; }

    const std::string& stageId() const { return _stageId; }
    bool isFirst() const { return _isFirst; }
    int score() const { return _score; }
    const StageResult& stageResult() const { return _resultEntryInfo.stageReulst(); }

    // Not part of the stage flow (which never levels the player up nor gives
    // items). Queues the earned experience on the status model and builds the
    // level-up record when the rank changed; an unchanged rank leaves it empty.
    void CreateLevelUpEntryInfoAndDataUpdate();
    // Treasure is not given out by a run: leaves the item record empty.
    void CreateItemEntryInfo(int otakaraNum);

private:
    void CreateStageResultEntryInfoAndDataUpdate(bool fitStreet, int fitStreetNorma, int score, float scoreRate,
                                                 int coin, float coinRate, int maxSpeed, int limitSpeed);
    void CreateMissionEntryInfoAndDataUpdate();
    void CreateCollectionEntryInfoAndDataUpdate(const std::vector<std::string>& getOmiyageList);
    void ClearMetaChallenges();
    bool IsChallengeCleared(const std::string& stageId, const std::string& challengeId) const;

    std::string _stageId;
    std::string _episodeId;
    bool _isFirst = false;
    int _score = 0;
    StageMissionResult _missionResult;
    EpisodeDataBaseModel* _episodeModel;
    ItemDataBaseModel* _itemModel;
    UserStatusDataBaseModel* _statusModel;
    MissionDataBaseModel* _missionModel;
    LotteryDataBaseModel* _lotteryModel;  // held, never read
    OmiyageDataBaseModel* _omiyageModel;
    EnemyDataBaseModel* _enemyModel;
    ResultStageClearUIView::EntryInfo _resultEntryInfo;
    ResultMissionClearUIView::EntryInfo _missionEntryInfo;
    std::optional<ResultOtakaraUIView::EntryInfo> _itemEntryInfo;
    std::optional<ResultLevelUpUIView::EntryInfo> _levelUpEntryInfo;
    std::optional<ResultCollectionUIView::EntryInfo> _collectionEntryInfo;
    const IItemIconProvider* _collectionIconProvider;
    std::map<std::string, int> _enemyDownInfo;
    engine::rx::Subscription _onCompleteTransactionDisposer;
    bool _saving = false;
    engine::rx::Subject<bool> _onSave;
};
