/*
 * Turns episode and stage ids into the StageBootInfo a stage starts with, and keeps the agreement
 * flag in the save file. Initialize subscribes to the save backend; when that reports, the data
 * root and status model are fetched and onInitialize fires. Only then can CreateEpisodeModel
 * register episodes, and the stage queries and CreateStageBootInfo work from the registered models
 * alone. The data root is reached through two replaceable functions shared by all instances. The
 * models are held as raw pointers and are not deleted here.
 */
#include "menus/kiv_top/kiv_top_base_ui_data_model.h"

#include "data/master/mst_common_item_data.h"
#include "data/master/mst_episode_data.h"
#include "data/model/episode_data_base_model.h"
#include "data/model/user_status_data_base_model.h"
#include "data/root/larder_data_base.h"
#include "engine/core/log.h"
#include "engine/rx/sources.h"
#include "foundation/startup/foundation_system.h"

namespace {

// The game's data root: its status model and the area model's episode models.
KIV_TopBaseUIDataModel::DataRootAccess DataBaseAccess() {
    KIV_TopBaseUIDataModel::DataRootAccess access;
    access.statusModel = [](IBackendDataRoot& root) -> UserStatusDataBaseModel* {
        IDataBase* db = IDataBase::From(&root);
        return db ? db->statusModel() : nullptr;
    };
    access.episodeModel = [](IBackendDataRoot& root, const std::string& episodeId) -> EpisodeDataBaseModel* {
        IDataBase* db = IDataBase::From(&root);
        // No database or no area model gives null, which CreateEpisodeModel reports in the same
        // way as an unknown episode.
        return db && db->areaModel() ? db->areaModel()->EpisodeModel(episodeId) : nullptr;
    };
    return access;
}

KIV_TopBaseUIDataModel::DataRootAccess& Access() {
    // Built on first use, so it does not depend on the order in which static objects of different
    // files are initialised.
    static KIV_TopBaseUIDataModel::DataRootAccess access = DataBaseAccess();
    return access;
}

const MstEpisodeData::StageData* FindStage(const std::map<std::string, EpisodeDataBaseModel*>& models,
                                           const std::string& episodeId, const std::string& stageId) {
    // Null covers an unregistered episode, missing master data and an unknown stage alike.
    // ContainsStage is asked first, so GetStageData is called only for an id that is present.
    auto it = models.find(episodeId);
    if (it == models.end() || it->second == nullptr) return nullptr;
    const MstEpisodeData* mst = it->second->mstData();
    if (mst == nullptr || !mst->ContainsStage(stageId)) return nullptr;
    return mst->GetStageData(stageId);
}

}  // namespace

void KIV_TopBaseUIDataModel::SetDataRootAccess(DataRootAccess access) {
    // Both functions are needed: with only one set, the argument is dropped for the default.
    // Models already fetched by an instance are not replaced.
    Access() = access.statusModel && access.episodeModel ? std::move(access) : DataBaseAccess();
}

IBackend* KIV_TopBaseUIDataModel::backend() {
    FoundationSystem* root = FoundationSystem::Instance();
    return root != nullptr ? root->backend() : nullptr;
}

// The callback captures this, so the subscription has to end before the members are destroyed.
KIV_TopBaseUIDataModel::~KIV_TopBaseUIDataModel() { _backendSubscription.Dispose(); }

void KIV_TopBaseUIDataModel::Initialize() {
    // Made before the backend check, so the agreement flag works even without a backend.
    _generalData = std::make_unique<LDUtil>(GENERAL_DATA_FILE_PATH);
    IBackend* b = backend();
    if (b == nullptr) {
        engine::Log::Dev("KIV_TopBaseUIDataModel: no save backend; the model never initialises");
        return;
    }
    // A repeated Initialize must not leave two live subscriptions.
    _backendSubscription.Dispose();
    // Replayed at once when the backend has already reported.
    _backendSubscription =
        b->onInitialized().Subscribe([this](const BackendInitializeResult&) { OnBackendInitialized(); });
}

void KIV_TopBaseUIDataModel::OnBackendInitialized() {
    if (_initialized) return;
    IBackend* b = backend();
    _dbSys = b != nullptr ? b->dbSys() : nullptr;
    _statusModel = (_dbSys != nullptr && Access().statusModel) ? Access().statusModel(*_dbSys) : nullptr;
    // Set before OnNext, so an observer that asks from its callback already sees the model as
    // ready. It is also set when the data root or status model is null, so being initialised does
    // not promise that either exists.
    _initialized = true;
    _onInitialize.OnNext(true);
}

engine::rx::Observable<bool> KIV_TopBaseUIDataModel::onInitialize() const {
    // The subject fires only once, so a late subscriber gets its value from Return instead.
    if (_initialized) return engine::rx::Return(true);
    return _onInitialize.AsObservable();
}

IReadOnlyEpisodeDataBaseModel* KIV_TopBaseUIDataModel::CreateEpisodeModel(const std::string& episodeId) {
    // A repeated id gives null, not the model registered earlier; callers cannot use this as a
    // lookup.
    if (_episodeModelDic.count(episodeId) != 0) return nullptr;
    if (_dbSys == nullptr || !Access().episodeModel) {
        engine::Log::Dev("KIV_TopBaseUIDataModel: no data root for episode '" + episodeId + "'");
        return nullptr;
    }
    EpisodeDataBaseModel* model = Access().episodeModel(*_dbSys, episodeId);
    if (model == nullptr) {
        engine::Log::Dev("KIV_TopBaseUIDataModel: the data root has no episode '" + episodeId + "'");
        return nullptr;
    }
    _episodeModelDic.emplace(episodeId, model);
    return model;
}

bool KIV_TopBaseUIDataModel::IsFitStreet(const std::string& episodeId, const std::string& stageId) const {
    const MstEpisodeData::StageData* stage = FindStage(_episodeModelDic, episodeId, stageId);
    return stage != nullptr && stage->type() == MstEpisodeData::StageData::Type::Street;
}

int KIV_TopBaseUIDataModel::CalcFitStreetNorma(const std::string& episodeId, const std::string& stageId) const {
    const MstEpisodeData::StageData* stage = FindStage(_episodeModelDic, episodeId, stageId);
    if (stage == nullptr) return NoFitStreetNorma;
    // The first Happy challenge wins; later ones are not looked at.
    for (const MstEpisodeData::ChallengeData& c : stage->challenges()) {
        if (c.type() == MstEpisodeData::ChallengeData::Type::Happy) return c.param();
    }
    return NoFitStreetNorma;
}

std::unique_ptr<StageBootInfo> KIV_TopBaseUIDataModel::CreateStageBootInfo(const std::string& episodeId,
                                                                           const std::string& stageId) {
    auto fail = [&](const std::string& why) {
        engine::Log::Dev("KIV_TopBaseUIDataModel: cannot start '" + episodeId + "/" + stageId + "': " + why);
        return std::unique_ptr<StageBootInfo>();
    };
    auto it = _episodeModelDic.find(episodeId);
    if (it == _episodeModelDic.end() || it->second == nullptr) return fail("the episode is not registered");
    if (FindStage(_episodeModelDic, episodeId, stageId) == nullptr) return fail("no such stage in the master data");
    if (_statusModel == nullptr) return fail("no status model");

    // The form and the status both come from the button equipped now, so a form chosen on the
    // toggle has to be equipped before this call.
    const std::string changeButtonId = _statusModel->curChangeButtonId();
    const PlayerType form = MstCommonItemData::ToPlayerType(changeButtonId);
    UserStatusDataBaseModel::GameStatus status;
    _statusModel->GetGameStatus(status, 1, changeButtonId, 1, {});
    // A stage that is not a Street gets 0. A Street whose Happy challenge has the parameter 30
    // gets 30, and one without such a challenge gets 2147483647.
    const int norma = IsFitStreet(episodeId, stageId) ? CalcFitStreetNorma(episodeId, stageId) : 0;
    return std::make_unique<StageBootInfo>(form, status.CreatePomButtonParam(), episodeId, stageId, norma, _dbSys,
                                           it->second, GameScenes::MapBaseUI, std::nullopt);
}

void KIV_TopBaseUIDataModel::EquipButton(bool mukimuki) {
    if (_statusModel == nullptr) {
        engine::Log::Dev("KIV_TopBaseUIDataModel: no status model to equip the form on");
        return;
    }
    const auto type =
        mukimuki ? MstCommonItemData::ButtonType::Change_Macho : MstCommonItemData::ButtonType::Change_Makoto;
    _statusModel->AddTransactionUpdateEquipmentChangeButton(MstCommonItemData::ToButtonId(type));
}

bool KIV_TopBaseUIDataModel::agreement() const {
    // Before Initialize or SetAgreement there is no LDUtil, which reads as not agreed, just like a
    // missing file.
    if (_generalData == nullptr || !_generalData->ExistSaveData()) return false;
    const auto value = _generalData->LoadValue<std::string>(GENERAL_DATA_AGREEMENT);
    return value && *value == GENERAL_DATA_AGREEMENT_VALUE;
}

void KIV_TopBaseUIDataModel::SetAgreement() {
    // Lets the agreement be saved even when Initialize has not run.
    if (_generalData == nullptr) _generalData = std::make_unique<LDUtil>(GENERAL_DATA_FILE_PATH);
    _generalData->SaveValue<std::string>(GENERAL_DATA_AGREEMENT, GENERAL_DATA_AGREEMENT_VALUE);
}
