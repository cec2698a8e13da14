/*
 * Turns master tables and saved player state into the rows the home screen shows: missions,
 * episodes, omiyage and the fit album. InitializeFrom takes the stores from the database and
 * builds the lists, and the Get...EntryInfo methods then hand out views that point into those
 * lists rather than copying them. Claiming a reward queues transactions on the stores, and Save
 * runs them and merges the five results into one completion signal. The views are valid no longer
 * than the model that made them.
 */
#include "menus/home/home_base_ui_data_model.h"

#include "data/master/mst_area_data.h"
#include "data/master/mst_common_item_data.h"
#include "data/master/mst_present_data.h"
#include "data/model/area_data_base_model.h"
#include "data/model/episode_data_base_model.h"
#include "data/model/fit_album_data_base_model.h"
#include "data/model/item_data_base_model.h"
#include "data/model/mission_data_base_model.h"
#include "data/model/omiyage_data_base_model.h"
#include "data/model/user_status_data_base_model.h"
#include "data/root/larder_data_base.h"
#include "engine/core/log.h"
#include "engine/rx/sources.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/ui_manager.h"

namespace {
// The accessors below return references, so their fallback has to be an object that outlives the
// call; a temporary string would dangle.
const std::string kEmpty;
}

// ---- records

MissionRowData::TransitionType MissionRowData::CnvType(MstMissionData::ProcessType process) {
    using P = MstMissionData::ProcessType;
    // All the daily kinds lead to the map, as does the normal stage count. A process kind not
    // listed here falls to None, so a new kind needs its own case to get a transition.
    switch (process) {
        case P::DailyFitCount:
        case P::DailyDefeatCount:
        case P::DailyScoreRecode:
        case P::NormalStageNum: return TransitionType::Map;
        case P::NormalUpgradeCount:
        case P::NormalCollectButtonNum: return TransitionType::Button;
        default: return TransitionType::None;
    }
}

const std::string& OmiyageEntryData::name() const { return mstData ? mstData->name() : kEmpty; }
const std::string& OmiyageEntryData::explanatory() const { return mstData ? mstData->note() : kEmpty; }

const std::string& FitAlbumEntryData::id() const { return mstData ? mstData->fitAlbumId() : kEmpty; }
const std::string& FitAlbumEntryData::name() const {
    // Title rows are built without a master record and carry their text in titleName, so this test
    // has to come before the mstData lookup.
    if (type == Type::Title) return titleName;
    return mstData ? mstData->name() : kEmpty;
}
const std::string& FitAlbumEntryData::explanatory() const { return mstData ? mstData->note() : kEmpty; }

// Returns true on the first call for an entry and false afterwards, so a caller can tell whether
// anything changed. It alters just this entry and its badge; the store learns of it through
// UpdateFitAlbumModel.
bool FitAlbumEntryData::UpdateViewed() {
    if (isViewed) return false;
    if (engine::Animator* a = animator.Get()) a->SetBool("badge_on", false);
    isViewed = true;
    return true;
}

// Marks the collection as seen, both in the shared rows and in the stores. The pointers come from
// GetCollectionEntryInfo, so clearing a flag here changes the model's own entry, while the two
// counts belong to this info.
void CollectionEntryInfo::Update(IHomeBaseUIDataModel& model) {
    if (omiyageData != nullptr) {
        for (auto& [id, entry] : *omiyageData) entry.newFlag = false;
    }
    model.UpdateOmiyageModel();
    omiyageNewNum = 0;
    // With the album hidden, its entries stay unviewed and its count stands, so the badge is still
    // there when the album becomes visible.
    if (!visibleFitAlbum) return;
    if (fitAlbumData != nullptr) {
        for (FitAlbumEntryData& entry : *fitAlbumData) {
            if (entry.type == FitAlbumEntryData::Type::Icon) entry.isViewed = true;
        }
    }
    model.UpdateFitAlbumModel();
    fitAlbumNewNum = 0;
}

// ---- model

void HomeBaseUIDataModel::Initialize(const FitAlbumImageTable& fitAlbumImages) {
    FoundationSystem* root = FoundationSystem::Instance();
    IBackend* backend = root != nullptr ? root->backend() : nullptr;
    IDataBase* db = backend != nullptr ? IDataBase::From(backend->dbSys()) : nullptr;
    // A missing root is not fatal: InitializeFrom still runs with null, each builder returns
    // early, and waiting subscribers are still told that initialization is done.
    if (db == nullptr) engine::Log::Dev("HomeBaseUIDataModel: no data root; the home screen shows empty lists");
    InitializeFrom(db, fitAlbumImages);
}

// Expects one call per model, because the mission, episode and album builders append to their
// lists without clearing them.
void HomeBaseUIDataModel::InitializeFrom(IDataBase* db, const FitAlbumImageTable& fitAlbumImages) {
    if (db != nullptr) {
        _itemModel = db->itemModel();
        _statusModel = db->statusModel();
        _missionModel = db->missionModel();
        _omiyageModel = db->omiyageModel();
        _fitAlbumModel = db->fitAlbumModel();
        _areaModel = db->areaModel();
    }
    BuildMissions();
    // Must precede the omiyage and album builders: both filter through IsActive, which searches
    // _episodeData. Run later, it would leave both of them empty.
    BuildEpisodes();
    BuildOmiyage();
    BuildFitAlbum(fitAlbumImages);
    // Set before the signal, so a subscriber that calls onInitialize from its callback already
    // gets the immediate value.
    _initialized = true;
    _onInitialized.OnNext(true);
}

// Late callers get a stream that emits true at once, since the one-time signal may already have
// passed; earlier callers wait for it.
engine::rx::Observable<bool> HomeBaseUIDataModel::onInitialize() const {
    if (_initialized) return engine::rx::Return(true);
    return _onInitialized.AsObservable();
}

void HomeBaseUIDataModel::BuildMissions() {
    const MstMissionData* mst = _missionModel != nullptr ? _missionModel->mstMissionData() : nullptr;
    if (mst == nullptr || _itemModel == nullptr) return;
    // Several missions can share a present, so each bad present id is logged once while every
    // mission that uses it is skipped.
    std::set<std::string> reported;
    for (const auto& [id, record] : mst->GetData()) {
        // The reward is a present: its item, its amount times the present count.
        const MstPresentData::Data* present = _itemModel->GetMstPresentData(record.presentId());
        // A null item covers both failures: no such present, or a present whose item is unknown.
        const MstCommonItemData::Data* item = present ? _itemModel->GetMstItemCommonData(present->itemId()) : nullptr;
        if (item == nullptr) {
            if (reported.insert(record.presentId()).second) {
                engine::Log::Dev("HomeBaseUIDataModel: the reward \"" + record.presentId() +
                                 "\" names no present with a known item; its mission is not listed");
            }
            continue;
        }
        // Rows are held by unique_ptr, so their addresses survive growth of the vector and the raw
        // pointers given out later stay valid. The reward number is a product: a present of 5
        // items with a present count of 3 shows 15.
        auto row = std::make_unique<MissionRowData>(
            id, MissionRowData::CnvType(record.process()), record.name(), present->itemId(), item->name(),
            present->amount() * record.presentNum(), _missionModel->getStatus(id), record.value(),
            _missionModel->isRecieved(id));
        if (record.type() == MstMissionData::CategoryType::Daily) {
            _dailyMissionData.push_back(std::move(row));
        } else {
            _normalMissionData.push_back(std::move(row));
        }
    }
}

void HomeBaseUIDataModel::BuildEpisodes() {
    if (_areaModel == nullptr) return;
    for (EpisodeDataBaseModel* episode : _areaModel->ActiveEpisodeModels()) {
        if (episode == nullptr) continue;
        _episodeData.emplace_back(episode->episodeId(), EpisodeName(episode->episodeId()));
    }
}

bool HomeBaseUIDataModel::IsActive(const std::string& episodeId) const {
    for (const auto& [id, name] : _episodeData) {
        if (id == episodeId) return true;
    }
    return false;
}

// The area table is looked up by episode id. Without a record the name is empty, yet the episode
// still counts as active.
std::string HomeBaseUIDataModel::EpisodeName(const std::string& episodeId) const {
    const MstAreaData* area = _areaModel != nullptr ? _areaModel->areaData() : nullptr;
    const MstAreaData::Data* record = area != nullptr ? area->GetData(episodeId) : nullptr;
    return record != nullptr ? record->name() : std::string();
}

void HomeBaseUIDataModel::BuildOmiyage() {
    _omiyageNewNum = 0;
    const MstOmiyageData* mst = _omiyageModel != nullptr ? _omiyageModel->mstOmiyageData() : nullptr;
    if (mst == nullptr) return;
    for (const auto& [id, record] : mst->GetData()) {
        if (!IsActive(record.episodeId())) continue;
        const bool captured = _omiyageModel->IsCaptured(id);
        const bool viewed = _omiyageModel->IsViewed(id);
        // The entry stores the address of the master record, so the master table must outlive this
        // map. newFlag ignores capture: an uncaptured, unviewed entry has it set but is not
        // counted below.
        _omiyageData[id] = OmiyageEntryData{&record, captured, !viewed};
        if (captured && !viewed) ++_omiyageNewNum;
    }
}

void HomeBaseUIDataModel::BuildFitAlbum(const FitAlbumImageTable& fitAlbumImages) {
    _fitAlbumNewNum = 0;
    const MstFitAlbumData* mst = _fitAlbumModel != nullptr ? _fitAlbumModel->mstFitAlbumData() : nullptr;
    if (mst == nullptr) return;
    std::vector<const MstFitAlbumData::Data*> taken;
    for (const auto& [id, record] : mst->GetData()) {
        if (!IsActive(record.episodeId())) continue;
        // Entries without an image are dropped here, which is what guarantees that the at() lookup
        // further down finds its key.
        if (fitAlbumImages.find(id) == fitAlbumImages.end()) {
            engine::Log::Dev("HomeBaseUIDataModel: the fit-album entry \"" + id +
                             "\" has no display entry; it is not listed");
            continue;
        }
        taken.push_back(&record);
    }
    std::size_t i = 0;
    // Groups consecutive records of one episode under a title row: episodes A, A, B give title A,
    // two icons, title B, one icon. Records of an episode must be adjacent in the master table, or
    // it gets a second title. The inner loop advances i and takes at least one record per pass, so
    // the outer loop ends.
    while (i < taken.size()) {
        const std::string& episodeId = taken[i]->episodeId();
        // An index is kept instead of a reference because pushing the icons may reallocate the
        // vector before the rate is written back.
        const std::size_t titleIndex = _fitAlbumData.size();
        FitAlbumEntryData title;
        title.type = FitAlbumEntryData::Type::Title;
        title.titleName = EpisodeName(episodeId);
        _fitAlbumData.push_back(title);
        int icons = 0;
        int fitted = 0;
        for (; i < taken.size() && taken[i]->episodeId() == episodeId; ++i) {
            const std::string& id = taken[i]->fitAlbumId();
            FitAlbumEntryData icon;
            icon.type = FitAlbumEntryData::Type::Icon;
            icon.mstData = mst->GetData(id);
            icon.imgData = fitAlbumImages.at(id);
            icon.isFitted = _fitAlbumModel->IsFitted(id);
            icon.isViewed = _fitAlbumModel->IsViewed(id);
            if (icon.isFitted && !icon.isViewed) ++_fitAlbumNewNum;
            if (icon.isFitted) ++fitted;
            ++icons;
            _fitAlbumData.push_back(icon);
        }
        // Multiplying before the integer division keeps the percentage: 1 of 3 fitted gives 100 /
        // 3 = 33, where 1 / 3 first would give 0. The result is rounded down.
        _fitAlbumData[titleIndex].achievementRate = icons > 0 ? (100 * fitted) / icons : 0;
    }
}

// Collects raw pointers to rows the model still owns, sets their icons, and counts as new those
// that are cleared but whose reward is unclaimed.
MissionEntryInfo HomeBaseUIDataModel::GetMissionEntryInfo(const IItemIconProvider* iconProvider) {
    MissionEntryInfo info;
    for (auto& row : _dailyMissionData) info.dailyMissionData.push_back(row.get());
    for (auto& row : _normalMissionData) info.normalMissionData.push_back(row.get());
    auto fill = [iconProvider](std::vector<MissionRowData*>& rows, int& count) {
        for (MissionRowData* row : rows) {
            row->SetIcon(iconProvider != nullptr ? iconProvider->GetSprite(row->presentItemIcon(), 0) : std::string());
            if (row->cleared() && !row->presentReceived) ++count;
        }
    };
    fill(info.dailyMissionData, info.dailyMissionNewNum);
    fill(info.normalMissionData, info.normalMissionNewNum);
    return info;
}

// Copies the received state from the store into the shared rows. It only ever sets the flag and
// leaves the new counts alone, as those drop when a reward is claimed.
MissionEntryInfo& HomeBaseUIDataModel::UpdateMissionEntryInfo(MissionEntryInfo& info, bool reset) {
    if (_missionModel == nullptr) return info;
    for (auto* list : {&info.dailyMissionData, &info.normalMissionData}) {
        for (MissionRowData* row : *list) {
            if (_missionModel->isRecieved(row->missionId)) row->SetPresentReceived();
        }
    }
    // The daily reset is queued and run at once on the mission store, without going through Save
    // or its completion signal.
    if (reset) {
        _missionModel->AddTransactionPreDaily();
        _missionModel->RunTransaction();
    }
    return info;
}

// Queues the reward and the received mark without running either; Save does that. The row's own
// received flag is left for UpdateMissionEntryInfo to set.
MissionConfirmEntryInfo HomeBaseUIDataModel::GetMissionConfirmEntryInfo(MissionRowData& row, MissionEntryInfo& info) {
    if (_itemModel != nullptr) _itemModel->AddTransactionAddItem(row.presentItemId, row.presentItemNum, _statusModel);
    if (_missionModel != nullptr) {
        _missionModel->AddTransactionRecieveItem(row.missionId);
        const MstMissionData* mst = _missionModel->mstMissionData();
        const MstMissionData::Data* record = mst != nullptr ? mst->GetData(row.missionId) : nullptr;
        // A mission with no master record is counted down on the normal side, like any that is not
        // daily.
        if (record != nullptr && record->type() == MstMissionData::CategoryType::Daily) {
            info.DecDailyMissionNewNum();
        } else {
            info.DecNormalMissionNewNum();
        }
    }
    return MissionConfirmEntryInfo{&row};
}

CollectionEntryInfo HomeBaseUIDataModel::GetCollectionEntryInfo() {
    CollectionEntryInfo info;
    info.episodeData = &_episodeData;
    info.omiyageData = &_omiyageData;
    info.fitAlbumData = &_fitAlbumData;
    info.omiyageNewNum = _omiyageNewNum;
    info.fitAlbumNewNum = _fitAlbumNewNum;
    return info;
}

void HomeBaseUIDataModel::UpdateOmiyageModel() {
    if (_omiyageModel == nullptr) return;
    for (const auto& [id, entry] : _omiyageData) {
        // Uncaptured entries are skipped, so one captured later still shows up as new.
        if (_omiyageModel->IsCaptured(id)) _omiyageModel->SetViewed(id, true);
    }
}

void HomeBaseUIDataModel::UpdateFitAlbumModel() {
    if (_fitAlbumModel == nullptr) return;
    for (const FitAlbumEntryData& entry : _fitAlbumData) {
        if (entry.type != FitAlbumEntryData::Type::Icon) continue;
        if (_fitAlbumModel->IsFitted(entry.id())) _fitAlbumModel->SetViewed(entry.id(), true);
    }
}

void HomeBaseUIDataModel::Save() {
    // A call during a running save is dropped and gets no signal of its own; the running save's
    // completion is the one that arrives.
    if (_saving) return;
    if (!_itemModel || !_statusModel || !_missionModel || !_fitAlbumModel || !_omiyageModel) {
        engine::Log::Dev("HomeBaseUIDataModel: no data root; nothing is saved");
        _onCompleteSave.OnNext(false);
        return;
    }
    _saving = true;
    // Results and old subscriptions are cleared before the new ones are made, so nothing left from
    // an earlier save can count towards this one.
    _saveResults = {};
    _lastSaveOrder.clear();
    _transactionDisposer.Clear();
    // The index ties a store to its slot in _saveResults and its name in kStores, so the three
    // must keep the same order. First() takes a single result per store.
    auto watch = [this](std::size_t index, engine::rx::Observable<DBResult> stream) {
        stream.First()
            .Subscribe([this, index](const DBResult& r) { OnStoreSaved(index, r); })
            .AddTo(_transactionDisposer);
    };
    watch(0, _itemModel->onCompleteRunTransaction());
    watch(1, _statusModel->onCompleteRunTransaction());
    watch(2, _missionModel->onCompleteRunTransaction());
    watch(3, _fitAlbumModel->onCompleteUpdatteFitAlbumData());
    watch(4, _omiyageModel->onCompleteUpdatteOmiyageData());
    // Runs start only after all five subscriptions exist. A store that finished inside
    // RunTransaction before being watched would leave its slot empty, and _saving would stay true
    // and block later saves.
    _itemModel->RunTransaction();
    _statusModel->RunTransaction();
    _missionModel->RunTransaction();
    _fitAlbumModel->RunTransaction();
    _omiyageModel->RunTransaction();
}

void HomeBaseUIDataModel::OnStoreSaved(std::size_t index, const DBResult& result) {
    static constexpr const char* kStores[] = {"item", "status", "mission", "fitAlbum", "omiyage"};
    // Ignores results outside a save and repeats for a slot already filled.
    if (!_saving || _saveResults[index]) return;
    _saveResults[index] = result;
    _lastSaveOrder.emplace_back(kStores[index]);
    // Any empty slot means a store is still running, so the signal waits for the fifth result,
    // whatever order they arrive in.
    for (const auto& r : _saveResults) {
        if (!r) return;
    }
    // Cleared before the signal so that a subscriber may start another save from its callback.
    _saving = false;
    bool ok = true;
    // One failure makes the whole save report false, but the stores that succeeded are not rolled
    // back here.
    for (const auto& r : _saveResults) ok = ok && r->isSuccess();
    _onCompleteSave.OnNext(ok);
}
