/*
 * Gathers the data the stage map shows and turns game records into the structs its pages take.
 * Initialize waits for the save backend and reads the form defaults; once both are in,
 * onInitialize fires. CreateEpisodeModel then picks the episode, and the stage methods look their
 * stage up in that _episodeModel, so it has to run before them. Equipment changes and stage flags
 * are added to the status and episode models as transactions, and Save runs both sets and reports
 * one result through _onCompleteSave.
 */
#include "menus/map/map_ui_data_model.h"

#include <algorithm>
#include <climits>

#include "data/master/mst_area_data.h"
#include "data/master/mst_common_item_data.h"
#include "data/master/mst_episode_data.h"
#include "data/model/area_data_base_model.h"
#include "data/model/episode_data_base_model.h"
#include "data/model/item_data_base_model.h"
#include "data/model/user_status_data_base_model.h"
#include "data/root/larder_data_base.h"
#include "data/store/trn_user_episode_data.h"
#include "data/store/trn_user_item_data.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/rx/combine.h"
#include "engine/rx/sources.h"
#include "foundation/nu/nu_math.h"
#include "foundation/startup/foundation_system.h"

namespace {

// Gives null when there is no FoundationSystem as well as when it has no backend, so callers have
// one pointer to test instead of two.
IBackend* Backend() {
    FoundationSystem* root = FoundationSystem::Instance();
    return root != nullptr ? root->backend() : nullptr;
}

// Folds three misses into one null: no episode model, no master data, no such stage. A caller that
// gets a stage back therefore knows that the model is not null either, and CreateStageReadyInfo
// relies on that.
const MstEpisodeData::StageData* FindStage(const EpisodeDataBaseModel* model, const std::string& stageId) {
    const MstEpisodeData* mst = model != nullptr ? model->mstData() : nullptr;
    if (mst == nullptr || !mst->ContainsStage(stageId)) return nullptr;
    return mst->GetStageData(stageId);
}

// The move parameters' ground speed of the form defaults.
float ReadDefaultSpdX() {
    // Each level is tested before it is read. A missing asset, a _moveParam that is not an object
    // and a defaultSpdX that is not a number all end in 0.
    const engine::Json* j = engine::Resources::LoadJson(MapUIDataModel::POM_DEFAULT_PARAM_PATH);
    if (j == nullptr || !j->is_object()) return 0.0f;
    auto move = j->find("_moveParam");
    if (move == j->end() || !move->is_object()) return 0.0f;
    auto spd = move->find("defaultSpdX");
    return spd != move->end() && spd->is_number() ? spd->get<float>() : 0.0f;
}

}  // namespace

// The backend subscription and a pending save hold lambdas that capture this, so they are cut
// here; a later event would otherwise call into a destroyed object.
MapUIDataModel::~MapUIDataModel() {
    _backendSubscription.Dispose();
    _transactionDisposer.Clear();
}

// Two things have to finish and either may come last, so each sets its own flag and calls
// TryFinishInitialize. Without a backend the method returns before it sets a flag, and
// onInitialize does not fire.
void MapUIDataModel::Initialize() {
    IBackend* backend = Backend();
    if (backend == nullptr) {
        engine::Log::Dev("MapUIDataModel: no save backend; the stage map does not open");
        return;
    }
    // Drops the subscription of an earlier call, so a repeated Initialize does not leave two live
    // handlers.
    _backendSubscription.Dispose();
    _backendSubscription =
        backend->onInitialized().Subscribe([this](const BackendInitializeResult&) { OnBackendInitialized(); });
    // The form defaults: read at once (the asset cache keeps them).
    if (engine::Resources::LoadJson(POM_DEFAULT_PARAM_PATH) == nullptr) {
        engine::Log::Dev("MapUIDataModel: no '" + std::string(POM_DEFAULT_PARAM_PATH) + "'; speeds read as 0");
    }
    _defaultSpdX = ReadDefaultSpdX();
    _buttonImageProvider = ButtonImageProvider::Shipped();
    // Set last on purpose: if the backend reports during Subscribe, the speed and the image
    // provider are still unset, and this flag holds onInitialize back until they are filled.
    _initialized2 = true;
    TryFinishInitialize();
}

void MapUIDataModel::OnBackendInitialized() {
    // A second report changes nothing; the model pointers stay those of the first one.
    if (_initialized1) return;
    IBackend* backend = Backend();
    _dbSys = backend != nullptr ? backend->dbSys() : nullptr;
    IDataBase* db = IDataBase::From(_dbSys);
    if (db != nullptr) {
        _areaModel = db->areaModel();
        _statusModel = db->statusModel();
        _itemModel = db->itemModel();
    } else {
        engine::Log::Dev("MapUIDataModel: the save backend has no game data root");
    }
    // Set even without a data root, so that whoever waits on onInitialize goes on. The model
    // pointers are then null, CreateEpisodeModel returns null, and the manager can leave the
    // screen.
    _initialized1 = true;
    TryFinishInitialize();
}

void MapUIDataModel::TryFinishInitialize() {
    if (_initialized || !_initialized1 || !_initialized2) return;
    // The flag goes up before the event, so an observer that calls onInitialize from its handler
    // already gets the ready value.
    _initialized = true;
    _onInitialize.OnNext(true);
}

// A Subject does not replay past values, so a subscriber that comes after the event is given a
// Return(true) instead, which emits once and completes.
engine::rx::Observable<bool> MapUIDataModel::onInitialize() const {
    if (_initialized) return engine::rx::Return(true);
    return _onInitialize.AsObservable();
}

// Empty until CreateEpisodeModel has found an episode, and also when the area's master data lacks
// that id.
std::string MapUIDataModel::episodeName() const {
    const MstAreaData* area = _areaModel != nullptr ? _areaModel->areaData() : nullptr;
    const MstAreaData::Data* d =
        area != nullptr && _episodeModel != nullptr && area->ContainsEpisode(_episodeModel->episodeId())
            ? area->GetData(_episodeModel->episodeId())
            : nullptr;
    return d != nullptr ? d->name() : std::string();
}

// Stores the result even when it is null: a failed lookup also clears the episode chosen before,
// and the stage methods then find nothing.
const IReadOnlyEpisodeDataBaseModel* MapUIDataModel::CreateEpisodeModel(const std::string& episodeId) {
    _episodeModel = _areaModel != nullptr ? _areaModel->EpisodeModel(episodeId) : nullptr;
    return _episodeModel;
}

bool MapUIDataModel::IsFitStreet(const std::string& stageId) const {
    const MstEpisodeData::StageData* stage = FindStage(_episodeModel, stageId);
    return stage != nullptr && stage->type() == MstEpisodeData::StageData::Type::Street;
}

int MapUIDataModel::CalcFitStreetNorma(const std::string& stageId) const {
    // Starting from the int maximum lets std::min take the first Happy param whatever it is. With
    // Happy params 500 and 300 the value goes 2147483647, 500, 300; challenges of other types are
    // passed over.
    int norma = NoFitStreetNorma;
    const MstEpisodeData::StageData* stage = FindStage(_episodeModel, stageId);
    if (stage == nullptr) return norma;
    for (const MstEpisodeData::ChallengeData& c : stage->challenges()) {
        if (c.type() == MstEpisodeData::ChallengeData::Type::Happy) norma = std::min(norma, c.param());
    }
    return norma;
}

// The rate scales the default speed, and the factor 10 keeps one decimal place in a whole number:
// a default of 2.5 with a rate of 1.2 gives 30.
int MapUIDataModel::SpeedToInt(float speed) const { return Nu::Math::RoundToInt(_defaultSpdX * speed * 10.0f); }

std::unique_ptr<StageBootInfo> MapUIDataModel::CreateStageBootInfo(const std::string& episodeId,
                                                                   const std::string& stageId) {
    // Shared exit of the checks below: logs the reason with both ids and yields the null that the
    // caller tests.
    auto fail = [&](const std::string& why) {
        engine::Log::Dev("MapUIDataModel: cannot start '" + episodeId + "/" + stageId + "': " + why);
        return std::unique_ptr<StageBootInfo>();
    };
    if (_episodeModel == nullptr) return fail("no episode model");
    // The stage is looked up in _episodeModel. The episodeId only goes into the log and the boot
    // info, so it must name the episode that CreateEpisodeModel was given.
    if (FindStage(_episodeModel, stageId) == nullptr) return fail("no such stage in the master data");
    if (_statusModel == nullptr) return fail("no status model");
    // A stage that is not a street gets 0, while a street with no Happy challenge gets
    // NoFitStreetNorma.
    const int norma = IsFitStreet(stageId) ? CalcFitStreetNorma(stageId) : 0;
    return std::make_unique<StageBootInfo>(_statusModel->GetChangeButtonType(), _statusModel->GetCurrentButtonParam(),
                                           episodeId, stageId, norma, _dbSys, _episodeModel, GameScenes::MapBaseUI,
                                           std::nullopt);
}

// Type and name are derived from the id, so the id is enough to fill an entry. The rank falls back
// to 1 without a status model.
MapChangeButtonData MapUIDataModel::ButtonData(const std::string& id, bool equipped) const {
    MapChangeButtonData d;
    d.id = id;
    d.buttonType = MstCommonItemData::ToPlayerType(id);
    d.rank = _statusModel != nullptr ? _statusModel->GetCurButtonLevel(id) : 1;
    d.equipped = equipped;
    d.name = MstCommonItemData::ToButtonName(d.buttonType);
    return d;
}

MapContentsReadyUIView::EntryInfo MapUIDataModel::CreateStageReadyInfo(const std::string& stageId) {
    MapContentsReadyUIView::EntryInfo info;
    const MstEpisodeData::StageData* stage = FindStage(_episodeModel, stageId);
    // An unknown stage gives an info left at its default values.
    if (stage == nullptr) return info;
    info.stageName = stage->stageTitle();
    info.fitStreet = IsFitStreet(stageId);
    info.norma = info.fitStreet ? CalcFitStreetNorma(stageId) : 0;
    const IReadOnlyTrnUserEpisodeData* user = _episodeModel->userData();
    const IReadOnlyTrnUserEpisodeStageData* record = user != nullptr ? user->GetStageData(stageId) : nullptr;
    for (const MstEpisodeData::ChallengeData& c : stage->challenges()) {
        // Only star challenges become mission rows. Without a record, or with one that lacks this
        // challenge, the row shows as not cleared.
        if (!c.isStarChallenge()) continue;
        bool cleared = false;
        if (record != nullptr) {
            if (const auto* ch = record->GetChallengeData(c.challengeId())) cleared = ch->isCleared();
        }
        info.missionInfo.push_back({c.ToChallengeText(), cleared});
    }
    if (record != nullptr) {
        // Score and time are filled only for a cleared stage, with milliseconds turned into
        // seconds, so 83000 becomes 83. The best distance is copied from any record, cleared or
        // not.
        if (record->isCleared()) {
            info.score = record->bestHappyScore();
            info.clearTime = record->bestTimeMilliSec() / 1000;
        }
        info.moveDist = record->bestMoveDist();
    }
    if (_statusModel != nullptr) info.equipButtonData = ButtonData(_statusModel->curChangeButtonId(), true);
    return info;
}

MapContentsButtonSelectUIView::EntryInfo MapUIDataModel::CreateButtonSelectInfo() {
    MapContentsButtonSelectUIView::EntryInfo info;
    if (_statusModel == nullptr) return info;
    const std::string equipped = _statusModel->curChangeButtonId();
    // Filled before the item model is tested, so that without one the page still gets the worn
    // button, with an empty list.
    info.curButton = ButtonData(equipped, true);
    if (_itemModel == nullptr) return info;
    for (const std::string& id : _itemModel->userItemData().GetItemIds(IReadOnlyTrnUserItemData::Category::Change)) {
        // The equipped button is already in curButton and would show twice. Owning A, B and C with
        // B equipped lists A and C.
        if (id != equipped) info.tableDataList.push_back(ButtonData(id, false));
    }
    return info;
}

MapContentsButtonConfirmUIView::EntryInfo MapUIDataModel::CreateButtonConfirmInfo(const MapChangeButtonData& data) {
    MapContentsButtonConfirmUIView::EntryInfo info;
    // The id is worked out from buttonType and data.id is not read, so the type alone decides
    // which button is described.
    const std::string id = MstCommonItemData::ToButtonId(data.buttonType);
    info.id = id;
    info.buttonItemData = data;
    if (_buttonImageProvider != nullptr)
        info.screenShot = _buttonImageProvider->GetSprite(id, static_cast<int>(ButtonImageProvider::Type::ScreenShot));
    if (_statusModel == nullptr) return info;
    UserStatusDataBaseModel::GameStatus current;
    UserStatusDataBaseModel::GameStatus selected;
    // Fills two results to compare: the status as it stands, and the one asked for with the
    // selected id.
    _statusModel->GetCurrentGameStatus(current);
    _statusModel->GetCurrentGameStatus(selected, id);
    info.specialParam = Nu::Math::RoundToInt(selected.specialActionParam);
    if (_itemModel != nullptr) {
        info.specialParamText = _itemModel->mstCommonData().ToButtonSkillName(data.buttonType);
        const MstCommonItemData::Data* item = _itemModel->GetMstItemCommonData(id);
        info.informationData.flavorText = item != nullptr ? item->flavorText() : std::string();
        info.informationData.canRankUp = !_statusModel->ReachButtonLevelCap(id, *_itemModel);
        // The count is capped for display, so 1200 owned shows as 999. The required number below
        // has no cap.
        info.informationData.curNum = std::min(_itemModel->GetAmount(id), 999);
        const auto* levelUp = _statusModel->GetButtonLevelUpData(id, *_itemModel);
        // Stays 0 at the level cap and when there is no level-up data.
        info.informationData.requiredNum =
            info.informationData.canRankUp && levelUp != nullptr ? levelUp->requiredButtonNum : 0;
    }
    info.informationData.name = MstCommonItemData::ToButtonName(data.buttonType);
    info.informationData.rank = _statusModel->GetCurButtonLevel(id);
    const auto& s = selected.actualParam;
    const auto& c = current.actualParam;
    // Holds the selected value and its gain over the current one: power 12 against 10 gives 12 and
    // 2, and a weaker button gives a negative gain.
    auto row = [](float param, float base, bool integer) {
        return MapButtonStatusItem::Data{param, param - base, integer};
    };
    // Speeds and rates are rounded before they are subtracted, so the gain agrees with the whole
    // numbers shown. Happy rates of 1.254 and 1.246 both become 125, with a gain of 0.
    info.statusData = {
        row(static_cast<float>(s.life), static_cast<float>(c.life), true),
        row(static_cast<float>(SpeedToInt(s.normalMoveSpdRate)), static_cast<float>(SpeedToInt(c.normalMoveSpdRate)),
            true),
        row(static_cast<float>(s.power), static_cast<float>(c.power), true),
        row(static_cast<float>(s.defence), static_cast<float>(c.defence), true),
        row(static_cast<float>(Nu::Math::RoundToInt(s.happyRate * 100.0f)),
            static_cast<float>(Nu::Math::RoundToInt(c.happyRate * 100.0f)), false),
        row(static_cast<float>(Nu::Math::RoundToInt(s.kaneeRate * 100.0f)),
            static_cast<float>(Nu::Math::RoundToInt(c.kaneeRate * 100.0f)), false),
    };
    return info;
}

// Only adds the change to the status model's transactions; running them is left to Save.
void MapUIDataModel::ChangeEquipButton(const MapChangeButtonData& data) {
    if (_statusModel == nullptr) return;
    _statusModel->AddTransactionUpdateEquipmentChangeButton(MstCommonItemData::ToButtonId(data.buttonType));
}

void MapUIDataModel::ResetEquipButton() {
    if (_statusModel != nullptr) _statusModel->AddTransactionUpdateEquipmentChangeButton("change/normal");
}

// Like an equipment change, the flag update waits in its model until Save runs it.
void MapUIDataModel::OnMapEnter() {
    if (_episodeModel != nullptr) _episodeModel->AddTransactionUpdateStageAnimFlg();
}

void MapUIDataModel::Save() {
    if (_episodeModel == nullptr || _statusModel == nullptr) {
        engine::Log::Dev("MapUIDataModel: nothing to save (no episode or status model)");
        // Answers at once, so that a caller waiting on onCompleteSave is not left without a
        // result.
        _onCompleteSave.OnNext(false);
        return;
    }
    // Both models report before RunTransaction returns; a pending save is replaced.
    _transactionDisposer.Clear();
    // Zip waits for one result from each model, and First ends the subscription after that pair.
    // It must be in place before the RunTransaction calls below, because results that come during
    // those calls would otherwise be missed.
    engine::rx::Zip(_episodeModel->onCompleteRunTransaction(), _statusModel->onCompleteRunTransaction())
        .First()
        .Subscribe([this](const std::vector<DBResult>& results) {
            // One failure is enough: a stored episode with a failed status reports false.
            const bool ok =
                std::none_of(results.begin(), results.end(), [](const DBResult& r) { return r.isFailure(); });
            _onCompleteSave.OnNext(ok);
        })
        .AddTo(_transactionDisposer);
    // As both models report inside these calls, observers of onCompleteSave have already run when
    // Save returns. Callers must therefore set whatever those observers read before they call
    // Save.
    _episodeModel->RunTransaction();
    _statusModel->RunTransaction();
}
