/*
 * Builds one user's sources, stores and models in dependency order, then settles on a single
 * result for the whole boot. The control path runs from the status store's answer, by way of the
 * first-run writer when it is needed, into RunModelInitialization, whose zip over nine models ends
 * in Report; the late models follow. Each step expects its answer inside the call that asked for
 * it, so subscriptions come before requests and _reported shows afterwards whether an answer came.
 * _failed carries an early failure forward to the final report, and _disposables collects the
 * teardown while things are built.
 */
#include "data/root/larder_data_base.h"

#include "data/backend/local_save_system.h"
#include "engine/core/log.h"
#include "engine/rx/combine.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/ui_manager.h"

// Only stores the id. No source or store is built before HandleInitial, which leaves the caller
// room to subscribe to onInitialized first.
LarderDataBase::LarderDataBase(std::string userId) : _userId(std::move(userId)) {}

// The dispose actions reach members through this, so they have to run here, before member
// destruction starts.
LarderDataBase::~LarderDataBase() { Dispose(); }

void LarderDataBase::Install() {
    LocalSaveSystem::SetDataRootFactory(
        [](const std::string& userId) -> std::unique_ptr<IBackendDataRoot> {
            return std::make_unique<LarderDataBase>(userId);
        });
    LocalSaveSystem::SetDataRootWarmUp(&PrefetchMasterAssets);
    // Looks the model up afresh on each call instead of holding a pointer, so it answers with an
    // empty string while the foundation system, the backend, the root or the status model is
    // absent.
    UIManager::SetChangeButtonIdSource([]() -> std::string {
        IBackend* backend = FoundationSystem::IsAlive() ? FoundationSystem::Instance()->backend() : nullptr;
        IDataBase* db = backend != nullptr ? IDataBase::From(backend->dbSys()) : nullptr;
        return db != nullptr && db->statusModel() != nullptr ? db->statusModel()->curChangeButtonId() : std::string();
    });
}

void LarderDataBase::HandleInitial() {
    if (_handled) {
        engine::Log::Dev("LarderDataBase: HandleInitial called twice; ignored");
        return;
    }
    // Set before any work, so a call made from inside an onInitialized subscriber is ignored as
    // well.
    _handled = true;

    // Master-data sources, each loading its asset now.
    _mstCommonItemDataBase = std::make_unique<ScriptableMasterItemDataBase>();
    _mstPresentDataBase = std::make_unique<ScriptableMstPresentDataBase>();
    _mstPlayerGrowthDataBase = std::make_unique<ScriptableMasterPlayerGrowthDataBase>();
    _mstButtonGrowthDataBase = std::make_unique<ScriptableMasterButtonGrowthDataBase>();
    _mstButtonLevelParamDataBase = std::make_unique<ScriptableMasterButtonLevelParamDataBase>();
    _mstButtonItemDataBase = std::make_unique<ScriptableMasterButtonItemDataBase>();
    _mstLotteryDataBase = std::make_unique<ScriptableMstLotteryDataBase>();
    _mstButtonSlotData = std::make_unique<ScriptableMstButtonSlotDataBase>();
    _mstOmiyageDataBase = std::make_unique<ScriptableMasterOmiyageDataBase>();
    _mstFitAlbumDataBase = std::make_unique<ScriptableMasterFitAlbumDataBase>();
    _mstMissionDataBase = std::make_unique<ScriptableMasterMissionDataBase>();
    _mstEnemyDataBase = std::make_unique<ScriptableMasterEnemyDataBase>();
    _mstAreaDataBase = std::make_unique<ScriptableMasterAreaDataBase>();

    // Save stores, disposed in this order.
    _userPresentBoxDataBase = std::make_unique<TrnUserPresentBoxDataSave>(_userId);
    _userItemDataBase = std::make_unique<TrnUserItemDataSave>(_userId);
    _userStatusDataBase = std::make_unique<TrnUserPlayerStatusDataSave>(_userId);
    _userOmiyageDataBase = std::make_unique<TrnUserOmiyageDataBase>(_userId);
    _userFitAlbumDataBase = std::make_unique<TrnUserFitAlbumDataBase>(_userId);
    _userMissionStatusDataBase = std::make_unique<TrnUserMissionStatusDataBase>(_userId);
    _userMissionAchievedDataBase = std::make_unique<TrnUserMissionAchievedDataBase>(_userId);
    _userMiniGame1DataBase = std::make_unique<TrnUserMiniGame1DataBase>(_userId);
    _userSettingsDataBase = std::make_unique<TrnUserSettingsDataBase>(_userId);
    // Each action goes through the member when it runs, so the order of these pushes is the
    // teardown order: the stores go first, then the models added below.
    _disposables.push_back([this] { _userPresentBoxDataBase->Dispose(); });
    _disposables.push_back([this] { _userItemDataBase->Dispose(); });
    _disposables.push_back([this] { _userStatusDataBase->Dispose(); });
    _disposables.push_back([this] { _userOmiyageDataBase->Dispose(); });
    _disposables.push_back([this] { _userFitAlbumDataBase->Dispose(); });
    _disposables.push_back([this] { _userMissionStatusDataBase->Dispose(); });
    _disposables.push_back([this] { _userMissionAchievedDataBase->Dispose(); });
    _disposables.push_back([this] { _userMiniGame1DataBase->Dispose(); });
    _disposables.push_back([this] { _userSettingsDataBase->Dispose(); });

    // Models.
    _itemDataBaseModel = std::make_unique<ItemDataBaseModel>(_mstCommonItemDataBase.get(), _userItemDataBase.get(),
                                                             _mstPresentDataBase.get(), _userPresentBoxDataBase.get(),
                                                             _mstButtonItemDataBase.get());
    _disposables.push_back([this] { _itemDataBaseModel->Dispose(); });
    _userStatusModel = std::make_unique<UserStatusDataBaseModel>(*_mstPlayerGrowthDataBase, *_mstButtonGrowthDataBase,
                                                                 *_mstButtonLevelParamDataBase, *_mstButtonSlotData,
                                                                 *_userStatusDataBase);
    _disposables.push_back([this] { _userStatusModel->Dispose(); });
    // The lottery model, like the enemy model below, takes a master source and no save store, and
    // registers no dispose action.
    _lotteryModel = std::make_unique<LotteryDataBaseModel>(_mstLotteryDataBase.get());
    _omiyageModel = std::make_unique<OmiyageDataBaseModel>(_mstOmiyageDataBase.get(), _userOmiyageDataBase.get());
    _disposables.push_back([this] { _omiyageModel->Dispose(); });
    _fitAlbumModel = std::make_unique<FitAlbumDataBaseModel>(_mstFitAlbumDataBase.get(), _userFitAlbumDataBase.get());
    _disposables.push_back([this] { _fitAlbumModel->Dispose(); });
    _enemyModel = std::make_unique<EnemyDataBaseModel>(_mstEnemyDataBase.get());
    _areaModel = std::make_unique<AreaDataBaseModel>(*_mstAreaDataBase);
    _disposables.push_back([this] { _areaModel->Dispose(); });
    _miniGame1Model = std::make_unique<MiniGame1DataBaseModel>(*_userMiniGame1DataBase);
    _disposables.push_back([this] { _miniGame1Model->Dispose(); });
    // Takes the status and area models by reference, so both must be built first. The header
    // declares _missionModel after them for the same reason: it is destroyed before they are.
    _missionModel = std::make_unique<MissionDataBaseModel>(*_mstMissionDataBase, *_userMissionStatusDataBase,
                                                           *_userMissionAchievedDataBase, *_userStatusModel,
                                                           *_areaModel);
    _disposables.push_back([this] { _missionModel->Dispose(); });

    // The status file's existence decides whether this is a first run.
    _subscriptions.push_back(_userStatusDataBase->onCompleteQueryConfirmUserPlayerStatusDataExist().Subscribe(
        [this](const DBTaskResult<bool>& answer) { OnConfirmStatusExist(answer); }));
    // Captures an index because _subscriptions grows later and may move its elements, which would
    // leave a reference dangling. On a first run the status answer sits at 0, the first-run writer
    // at 1 and the zip at 2.
    _disposables.push_back([this, i = _subscriptions.size() - 1] { _subscriptions[i].Dispose(); });
    _userStatusDataBase->QueryConfirmUserPlayerStatusDataExist();

    // Every route that got its answers has passed through RunModelInitialization, which always
    // leaves _reported set. Still unset here means that the existence query, or the first-run
    // writer after it, published nothing. Starting the models now with _failed set keeps them
    // usable while the report says Failure.
    if (!_reported) {
        engine::Log::Dev("LarderDataBase: the status file's existence was not answered");
        _failed = true;
        RunModelInitialization();
    }
    // Runs on every route and after the report, so an onInitialized subscriber must not expect the
    // settings or episode models yet.
    BuildLateModels();
}

void LarderDataBase::OnConfirmStatusExist(const DBTaskResult<bool>& answer) {
    if (answer.result.isFailure()) {
        // The models still start (from defaults where nothing can be read) so
        // every reader finds one; the report is Failure.
        engine::Log::Dev("LarderDataBase: could not tell whether the status file exists");
        // Has to precede RunModelInitialization, whose zip callback reads the flag before that
        // call returns.
        _failed = true;
        RunModelInitialization();
        return;
    }
    // Only the status file counts. If it exists while the item file is gone, the first-run data is
    // not written again.
    if (answer.resultData) {
        RunModelInitialization();
        return;
    }
    _mstPlayerInitialDataBase = std::make_unique<ScriptableMstPlayerInitialDataBase>();
    _userInitializerModel = std::make_unique<UserInitializerModel>(_mstPlayerInitialDataBase.get(),
                                                                   _userItemDataBase.get(), _userStatusDataBase.get());
    // Subscribed before CreateNewData so that a result published inside that call is caught. A
    // failed write is only remembered; the models start either way.
    _subscriptions.push_back(_userInitializerModel->onCreateNewData().Subscribe([this](const DBResult& r) {
        if (r.isFailure()) {
            engine::Log::Dev("LarderDataBase: the first-run data could not be written");
            _failed = true;
        }
        RunModelInitialization();
    }));
    _disposables.push_back([this, i = _subscriptions.size() - 1] { _subscriptions[i].Dispose(); });
    _userInitializerModel->CreateNewData();
}

// Starts the nine core models and turns their results into one report. It leaves _reported set on
// return, which HandleInitial relies on.
void LarderDataBase::RunModelInitialization() {
    auto zipped = engine::rx::Zip(_itemDataBaseModel->onInitialized(), _userStatusModel->onInitialized(),
                                  _lotteryModel->onInitialized(), _omiyageModel->onInitialized(),
                                  _fitAlbumModel->onInitialized(), _missionModel->onInitialized(),
                                  _enemyModel->onInitialized(), _areaModel->onInitialized(),
                                  _miniGame1Model->onInitialized());
    // First takes one set of nine results, so a model that publishes again later cannot bring this
    // callback back.
    _subscriptions.push_back(zipped.First().Subscribe([this](const std::vector<DBResult>& results) {
        static const char* const kNames[] = {"item",    "status", "lottery", "omiyage", "fitAlbum",
                                             "mission", "enemy",  "area",    "miniGame1"};
        // Results arrive in the order of the Zip arguments, which kNames must match: results[5] is
        // the mission model's. The first failure ends the loop, so if both item and area fail,
        // only item is logged.
        for (std::size_t i = 0; i < results.size(); ++i) {
            if (results[i].isFailure()) {
                engine::Log::Dev(std::string("LarderDataBase: the ") + kNames[i] + " model reported Failure");
                Report(DBResult::Desc::Failure);
                return;
            }
        }
        // Nine successes do not outweigh an earlier failure, such as first-run files that could
        // not be written.
        if (_failed) {
            Report(DBResult::Desc::Failure);
            return;
        }
        // Set before Report so that subscribers already read initialized() as true.
        _initialized = true;
        Report(DBResult::Desc::Success);
    }));
    _disposables.push_back([this, i = _subscriptions.size() - 1] { _subscriptions[i].Dispose(); });

    // The zip needs a result from each model, so when each publishes inside its own Initialize,
    // the report goes out during the last of these calls.
    _itemDataBaseModel->Initialize();
    _userStatusModel->Initialize();
    _lotteryModel->Initialize();
    _omiyageModel->Initialize();
    _fitAlbumModel->Initialize();
    _missionModel->Initialize();
    _enemyModel->Initialize();
    _areaModel->Initialize();
    _miniGame1Model->Initialize();

    // Eight results out of nine leave the zip silent. This fallback gives subscribers an answer
    // even then.
    if (!_reported) {
        engine::Log::Dev("LarderDataBase: a core model did not report its initialisation");
        Report(DBResult::Desc::Failure);
    }
}

// The settings model's outcome cannot alter the report, which has already gone out. Both counts
// come after CreateEpisodeModels, so they run with the episode models in place.
void LarderDataBase::BuildLateModels() {
    _settingsModel = std::make_unique<SettingsDataBaseModel>(*_userSettingsDataBase);
    _settingsModel->Initialize();
    _disposables.push_back([this] { _settingsModel->Dispose(); });
    _areaModel->CreateEpisodeModels(_userId);
    _areaModel->CalculateClearedStageCount();
    _areaModel->CalculateStarCount();
}

// The first call wins. _reported is raised before OnNext, so a nested call from a subscriber
// changes nothing.
void LarderDataBase::Report(DBResult result) {
    if (_reported) return;
    _reported = true;
    engine::Trace::Write("save", std::string("data root initialised, ") + (result.isSuccess() ? "Success" : "Failure"));
    _onInitialized.OnNext(result);
}

EpisodeDataBaseModel* LarderDataBase::CreateEpisodeModel() {
    if (!_areaModel) return nullptr;  // before HandleInitial or after Dispose
    EpisodeParts parts;
    parts.source = std::make_unique<ScriptableMasterEpisodeDataBase>();
    parts.store = std::make_unique<TrnUserEpisodeDataSave>(_userId, _areaModel.get());
    parts.model = std::make_unique<EpisodeDataBaseModel>(*parts.source, *parts.store);
    // Raw pointers stay valid when parts is moved and when _createdEpisodes grows, since only the
    // owning pointers move, not the objects.
    EpisodeDataBaseModel* model = parts.model.get();
    TrnUserEpisodeDataSave* store = parts.store.get();
    _createdEpisodes.push_back(std::move(parts));
    // The model is disposed before the store it was built on.
    _disposables.push_back([model] { model->Dispose(); });
    _disposables.push_back([store] { store->Dispose(); });
    return model;
}

void LarderDataBase::Dispose() {
    // Taking the list first makes each action run at most once: a second call, or the destructor
    // after an explicit Dispose, finds it empty. The actions index _subscriptions, so that vector
    // must keep its entries.
    auto actions = std::move(_disposables);
    _disposables.clear();
    for (auto& dispose : actions) dispose();
    _userId.clear();
}
