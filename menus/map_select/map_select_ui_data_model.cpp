/*
 * Builds the episode select's button records once the save backend has initialised, then announces
 * that they are ready. Initialize subscribes to the backend, and OnBackendInitialized turns the
 * active episode ids into records and raises _initialized. Listeners may come before or after that
 * moment, because onInitialize picks its source by the flag.
 */
#include "menus/map_select/map_select_ui_data_model.h"

#include "common/i_backend.h"
#include "data/master/mst_area_data.h"
#include "data/model/area_data_base_model.h"
#include "data/model/episode_data_base_model.h"
#include "data/root/larder_data_base.h"
#include "engine/core/log.h"
#include "engine/rx/sources.h"
#include "foundation/startup/foundation_system.h"
#include "menus/map_select/map_select_ui_manager.h"

void MapSelectUIDataModel::Initialize() {
    FoundationSystem* root = FoundationSystem::Instance();
    IBackend* backend = root != nullptr ? root->backend() : nullptr;
    if (backend == nullptr) {
        engine::Log::Dev("MapSelectUIDataModel: no save backend; the episode select does not open");
        return;
    }
    // Drops an earlier subscription, so calling Initialize twice still leaves a single one.
    _backendSubscription.Dispose();
    _backendSubscription =
        backend->onInitialized().Subscribe([this](const BackendInitializeResult&) { OnBackendInitialized(); });
}

void MapSelectUIDataModel::OnBackendInitialized() {
    // A repeated backend signal would append every id to _episodeModelDict again and so double the
    // buttons.
    if (_initialized) return;
    FoundationSystem* root = FoundationSystem::Instance();
    IBackend* backend = root != nullptr ? root->backend() : nullptr;
    IDataBase* db = backend != nullptr ? IDataBase::From(backend->dbSys()) : nullptr;
    _areaModel = db != nullptr ? db->areaModel() : nullptr;
    std::vector<MapEpisodeButton::Data> records;
    // Missing area data still ends in a ready signal with an empty list, so the screen opens
    // without buttons instead of waiting forever.
    if (_areaModel == nullptr || _areaModel->areaData() == nullptr) {
        engine::Log::Dev("MapSelectUIDataModel: no area data; no episode is shown");
    } else {
        for (const std::string& id : _areaModel->areaData()->activeEpisodeIds()) {
            _episodeModelDict.emplace_back(id, _areaModel->EpisodeModel(id));
        }
        for (const auto& [id, model] : _episodeModelDict) {
            MapEpisodeButton::Data d;
            d.id = id;
            // An episode without a model keeps its button; its star counts stay at the defaults of
            // Data.
            if (model != nullptr) {
                const StageStarChallengeInfo info = model->GetEpisodeStarChallengeInfo();
                d.starMax = info.starChallengeNum;
                d.starNum = info.clearedStarChallengeNum;
            }
            d.state = MapEpisodeButton::State::UnLock;
            records.push_back(d);
        }
    }
    _entryInfo = MapSelectBaseView::EntryInfo(std::move(records), MapSelectUIManager::PreEpisodeId());
    // Set before OnNext, so a listener that subscribes during the signal is answered from the
    // flag.
    _initialized = true;
    _onInitialize.OnNext(true);
}

engine::rx::Observable<bool> MapSelectUIDataModel::onInitialize() const {
    // A Subject does not replay past values, so late subscribers get their own immediate true.
    if (_initialized) return engine::rx::Return(true);
    return _onInitialize.AsObservable();
}
