/*
 * Turns the raw figures of a finished run into the records the result views show, and hands the
 * changes to the data models. The constructor does most of it in a fixed order: stage result,
 * challenges, collection, then the challenges that depend on the star count. Level-up is a
 * separate call that uses the earned experience from the stage result. Save comes last: it runs
 * the queued episode transaction and reports success or failure through _onSave.
 */
#include "stage/result_screen/result_ui_data_model.h"

#include "data/model/enemy_data_base_model.h"
#include "data/model/episode_data_base_model.h"
#include "data/model/item_data_base_model.h"
#include "data/model/omiyage_data_base_model.h"
#include "data/model/user_status_data_base_model.h"
#include "engine/core/log.h"
#include "common/i_event_progress.h"

namespace {

const std::string kKanee = "resource/kanee";
const std::string kNormalChangeButton = "change/normal";
const std::string kSlotOpenText = "スロットかいほう";

}  // namespace

// The models are held as plain pointers and used again by the level-up step and Save, so they must
// outlive this object. Item, enemy and omiyage models may be null; the steps that need them are
// then skipped or reduced.
ResultUIDataModel::ResultUIDataModel(std::string stageId, std::string episodeId, bool fitStreet, int fitStreetNorma,
                                     int score, float scoreRate, int coin, float coinRate, int maxSpeed,
                                     int limitSpeed, std::map<std::string, int> enemyDownInfo,
                                     const std::vector<std::string>& getOmiyageList,
                                     const StageMissionResult& missionResult, EpisodeDataBaseModel* episodeModel,
                                     ItemDataBaseModel* itemModel, UserStatusDataBaseModel* statusModel,
                                     MissionDataBaseModel* missionModel, LotteryDataBaseModel* lotteryModel,
                                     OmiyageDataBaseModel* omiyageDataBaseModel,
                                     EnemyDataBaseModel* enemyDataBaseModel, int /*otakaraNum*/,
                                     const IItemIconProvider* collectionIconProvider)
    : _stageId(std::move(stageId)),
      _episodeId(std::move(episodeId)),
      _missionResult(missionResult),
      _episodeModel(episodeModel),
      _itemModel(itemModel),
      _statusModel(statusModel),
      _missionModel(missionModel),
      _lotteryModel(lotteryModel),
      _omiyageModel(omiyageDataBaseModel),
      _enemyModel(enemyDataBaseModel),
      _collectionIconProvider(collectionIconProvider),
      _enemyDownInfo(std::move(enemyDownInfo)) {
    // The steps below use the episode master data and the status model without testing them again,
    // so this check has to stay ahead of them all.
    if (_episodeModel == nullptr || _episodeModel->mstData() == nullptr || _statusModel == nullptr) {
        engine::Log::Dev("ResultUIDataModel: no episode or status model; nothing is recorded for '" + _stageId + "'");
        return;
    }
    CreateStageResultEntryInfoAndDataUpdate(fitStreet, fitStreetNorma, score, scoreRate, coin, coinRate, maxSpeed,
                                            limitSpeed);
    CreateMissionEntryInfoAndDataUpdate();
    CreateCollectionEntryInfoAndDataUpdate(getOmiyageList);
    // Kept last so that the star count is read after this run's own challenge clears have been
    // handed to the episode model.
    ClearMetaChallenges();
}

// Builds the result, queues it as the stage record, grants the coins and makes the view's record.
// The experience must be set before the view's record is made, because that record holds a copy of
// the result.
void ResultUIDataModel::CreateStageResultEntryInfoAndDataUpdate(bool fitStreet, int fitStreetNorma, int score,
                                                                float scoreRate, int coin, float coinRate,
                                                                int maxSpeed, int limitSpeed) {
    const MstEpisodeData::StageData* stage = _episodeModel->mstData()->GetStageData(_stageId);
    const int moveDist = _missionResult.moveDist();
    StageResult result;
    // A normal run that gets here counts as cleared; an endless run depends on its quota.
    bool cleared = true;
    if (fitStreet) {
        result = StageResult::CreateFitStreetResult(score, scoreRate, coin, coinRate, fitStreetNorma,
                                                    static_cast<float>(moveDist), maxSpeed, limitSpeed);
        // The rank is worked out from the stage's challenges, so without stage data it keeps its
        // initial value.
        if (stage != nullptr) result.SetFitStreetRank(stage->challenges());
        cleared = result.clearFitStreetNorma();
    } else {
        // The view gets seconds while the stage record below gets milliseconds: 61000 is shown as
        // 61.
        result = StageResult::CreateNormalStageResult(score, scoreRate, coin, coinRate,
                                                      static_cast<float>(_missionResult.playTimeMilliSec() / 1000));
    }
    const MstEnemyData* enemies = _enemyModel != nullptr ? _enemyModel->enemyData() : nullptr;
    if (stage != nullptr && enemies != nullptr) {
        result.SetEarnExp(*stage, *enemies, _enemyDownInfo, _episodeModel->episodeId());
    } else if (stage != nullptr) {
        // Without enemy data the defeat counts are left out too, so the experience is worked out
        // from the stage data with no enemies.
        result.SetEarnExp(*stage, MstEnemyData{}, {}, _episodeModel->episodeId());
    }
    // A missed quota is recorded as well, with cleared set to false, so score, time and distance
    // still reach the model.
    _episodeModel->AddTransactionSetStageResult(_stageId, cleared, result.actualScore(),
                                                _missionResult.playTimeMilliSec(), moveDist);
    _score = result.actualScore();
    if (_itemModel != nullptr) _itemModel->AddTransactionAddItem(kKanee, result.actualKanee(), _statusModel);
    // This form of the record takes the status model's current nextExp and plays no experience
    // animation. It is made before the level-up step adds the experience.
    _resultEntryInfo = ResultStageClearUIView::EntryInfo(result, *_statusModel);
}

// A missing user, stage or challenge record counts as not cleared, so callers go on to judge the
// challenge.
bool ResultUIDataModel::IsChallengeCleared(const std::string& stageId, const std::string& challengeId) const {
    const IReadOnlyTrnUserEpisodeData* user = _episodeModel->userData();
    const IReadOnlyTrnUserEpisodeStageData* stage = user != nullptr ? user->GetStageData(stageId) : nullptr;
    const IReadOnlyTrnUserEpisodeStageChallengeData* c = stage != nullptr ? stage->GetChallengeData(challengeId) : nullptr;
    return c != nullptr && c->isCleared();
}

// Judges each challenge listed in the saved stage record and queues the new clears. Rows for the
// view are added in the order of that list.
void ResultUIDataModel::CreateMissionEntryInfoAndDataUpdate() {
    using Status = ResultMissionClearMissionItem::Data::Status;
    const IReadOnlyTrnUserEpisodeData* user = _episodeModel->userData();
    const IReadOnlyTrnUserEpisodeStageData* stage = user != nullptr ? user->GetStageData(_stageId) : nullptr;
    if (stage == nullptr) {
        engine::Log::Dev("ResultUIDataModel: no saved record for stage '" + _stageId + "'; no challenge is judged");
        return;
    }
    // Taken from the saved record's cleared flag: true while the stage has not been marked as
    // cleared.
    _isFirst = !stage->isCleared();
    const MstEpisodeData& mst = *_episodeModel->mstData();
    for (const std::string& id : stage->challengeIds()) {
        const MstEpisodeData::ChallengeData* challenge = mst.GetChallengeData(id);
        // An id with no master data has no condition to test and no text to show, so it is passed
        // over.
        if (challenge == nullptr) continue;
        Status status = Status::NotCleared;
        // Tested before the run's own figures, so a challenge cleared earlier is not queued again
        // and shows as Cleared, not NewClear.
        if (IsChallengeCleared(_stageId, id)) {
            status = Status::Cleared;
        } else if (_missionResult.CheckClear(*challenge)) {
            if (_itemModel != nullptr) {
                _episodeModel->AddTransactionChallengeClear(id, *_itemModel, *_statusModel);
            } else {
                // Without an item model the clear is still queued, with a default-constructed
                // receiver in place of the item and status models.
                _episodeModel->AddTransactionChallengeClear(id, EpisodeDataBaseModel::PresentReceiver{});
            }
            status = Status::NewClear;
        }
        // Other challenges are judged and queued in the same way but get no row in the view.
        if (challenge->isStarChallenge()) _missionEntryInfo.Add({status, challenge->ToChallengeText()});
    }
}

void ResultUIDataModel::CreateCollectionEntryInfoAndDataUpdate(const std::vector<std::string>& getOmiyageList) {
    if (getOmiyageList.empty() || _omiyageModel == nullptr) return;
    std::vector<ResultGetCollection::Data> rows;
    for (const std::string& id : getOmiyageList) {
        // Omiyage captured before get no row, so the view lists just the new ones.
        if (_omiyageModel->IsCaptured(id)) continue;
        // Marked inside the loop, so an id listed twice gives one row as long as IsCaptured
        // reports the mark at once.
        _omiyageModel->SetCaptured(id, true);
        rows.emplace_back(id);
    }
    // With nothing new, the collection entry stays unset instead of holding an empty list.
    if (rows.empty()) return;
    _collectionEntryInfo.emplace(std::vector<ResultGetCollection::Data>{}, std::move(rows), _collectionIconProvider);
}

// Clears the challenges of the episode's meta stage, whose condition is a number of cleared star
// challenges. They add no rows to the mission view.
void ResultUIDataModel::ClearMetaChallenges() {
    const MstEpisodeData& mst = *_episodeModel->mstData();
    if (!mst.HasMetaStageData()) return;
    const MstEpisodeData::StageData* meta = mst.GetMetaStageData();
    if (meta == nullptr) return;
    // Read once before the loop, so clears queued in the loop do not change the count the later
    // challenges are compared with.
    const int clearedStars = _episodeModel->GetEpisodeStarChallengeInfo().clearedStarChallengeNum;
    for (const MstEpisodeData::ChallengeData& challenge : meta->challenges()) {
        if (IsChallengeCleared(MstEpisodeData::MetaStageId, challenge.challengeId())) continue;
        // The parameter is the number of stars needed: with 10 required, 9 stars skip the
        // challenge and 10 clear it.
        if (challenge.param() > clearedStars) continue;
        if (_itemModel != nullptr) {
            _episodeModel->AddTransactionChallengeClear(challenge.challengeId(), *_itemModel, *_statusModel);
        } else {
            _episodeModel->AddTransactionChallengeClear(challenge.challengeId(), EpisodeDataBaseModel::PresentReceiver{});
        }
    }
}

// Adds the earned experience and, if the level changes, builds the level-up entry with one row per
// support slot. Each call adds the experience again, so it should run once per result.
void ResultUIDataModel::CreateLevelUpEntryInfoAndDataUpdate() {
    using Slot = ResultLevelUpSlotItem::Data;
    if (_statusModel == nullptr) return;
    // The level is read on both sides of the add, so the comparison relies on the model counting
    // the added experience at once.
    const int oldRank = _statusModel->curPlayerLevel();
    _statusModel->AddTransactionAddPlayerExp(stageResult().earnExp());
    const int newRank = _statusModel->curPlayerLevel();
    if (oldRank == newRank) return;
    const int oldOpen = _statusModel->GetUnLockSupportSlotNum(oldRank);
    const int newOpen = _statusModel->GetUnLockSupportSlotNum(newRank);
    std::vector<Slot> slots;
    // Slots count from 0. If the open number goes from 1 to 2, slot 0 is opened, slot 1 is newly
    // open and the rest are locked; the last two kinds carry their unlock level.
    for (int n = 0; n < ResultLevelUpUIView::EntryInfo::MaxSlotNum; ++n) {
        if (n < oldOpen) {
            slots.push_back(Slot::CreateOpened());
        } else if (n < newOpen) {
            slots.push_back(Slot::CreateNewOpen(_statusModel->GetUnLockSupportSlotLevel(n)));
        } else {
            slots.push_back(Slot::CreateLocked(_statusModel->GetUnLockSupportSlotLevel(n)));
        }
    }
    // A level-up that opens no slot still gets an entry, but with an empty slot message.
    _levelUpEntryInfo.emplace(oldRank, newRank, std::move(slots), oldOpen == newOpen ? "" : kSlotOpenText);
}

// The argument is ignored and the item entry is always left empty.
void ResultUIDataModel::CreateItemEntryInfo(int /*otakaraNum*/) { _itemEntryInfo.reset(); }

// Sends the event flags, then runs the queued episode transaction. The result may arrive before
// this returns, so _onSave must be subscribed to before the call.
void ResultUIDataModel::Save() {
    // A call made while a transaction is running is dropped, with no _onSave report of its own.
    if (_saving) return;
    // True for any change button other than the normal one; without a status model it is false.
    const bool mukimuki = _statusModel != nullptr && _statusModel->curChangeButtonId() != kNormalChangeButton;
    // Written at once, before the episode transaction.
    if (IEventProgress* progress = IEventProgress::Current()) progress->PutStageClearFlags(_stageId, mukimuki);
    if (_episodeModel == nullptr) {
        engine::Log::Dev("ResultUIDataModel: no episode model; the run is not saved");
        _onSave.OnNext(false);
        return;
    }
    // Set before the transaction starts, because the completion handler that clears it can run
    // inside RunTransaction.
    _saving = true;
    // Subscribed first: the transaction reports inside RunTransaction.
    _onCompleteTransactionDisposer =
        _episodeModel->onCompleteRunTransaction().First().Subscribe([this](const DBResult& result) {
            // Cleared before _onSave fires, so a subscriber can call Save again from its handler,
            // for instance after a failure.
            _saving = false;
            if (!result.isSuccess()) {
                engine::Log::Dev("ResultUIDataModel: the episode transaction failed; its changes stay queued");
            }
            _onSave.OnNext(result.isSuccess());
        });
    _episodeModel->RunTransaction();
}
