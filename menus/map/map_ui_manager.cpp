/*
 * Loads the map screen with its view scenes and brings it up in steps. LoadScene stores the
 * episode id in a static, so that the manager created by the scene change can read it. Start leads
 * to OnScenesLoaded, which starts both data models; when they are ready the episode's template is
 * loaded and placed, and slot 0 of _onInitializeC completes. Entry then binds the presenter and
 * opens the fade. An episode that cannot be shown goes through LeaveForEpisodeSelect instead.
 */
#include "menus/map/map_ui_manager.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/rx/combine.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/startup/foundation_system.h"
#include "menus/map/menu_screen_support.h"
#include "menus/map_select/map_select_ui_manager.h"
#include "menus/scenario/scenario_manager.h"

using engine::rx::Unit;

// ---- episode templates

void MapStageEpisodeData::OnCreate() {
    // Rebuilt from _data, so a repeated call does not double the entries. The first entry of an id
    // wins: with episode1 listed for A and then for B, GetPrefab gives A.
    _prefab.clear();
    for (const Data& d : _data) {
        bool known = false;
        for (const auto& [id, path] : _prefab) known = known || id == d._episodeId;
        if (!known) _prefab.emplace_back(d._episodeId, d._prefabPath);
    }
}

std::optional<std::string> MapStageEpisodeData::GetPrefab(const std::string& episodeId) const {
    for (const auto& [id, path] : _prefab) {
        if (id == episodeId) return path;
    }
    return std::nullopt;
}

// ---- manager

const std::vector<GameScenes>& MapUIManager::AdditiveUIViewScenes() {
    // MapViewList::FromLoadedScenes looks for one view in each of these scenes, so the two lists
    // have to change together.
    static const std::vector<GameScenes> scenes{
        GameScenes::FrontMenu,
        GameScenes::StatusBar,
        GameScenes::MapBaseUI,
        GameScenes::MapContentsReadyUI,
        GameScenes::MapContentsButtonSelectUI,
        GameScenes::MapContentsButtonConfirmUI,
    };
    return scenes;
}

void MapUIManager::LoadScene(float duration, const std::optional<std::string>& episodeId) {
    // Returns before the id is stored, so a cut-scene leaves _BootEpisodeId as it was; the map's
    // own load has to pass the id again.
    if (std::optional<std::string> scenario = ScenarioManager::CheckBootEpisodeStartScenario(episodeId)) {
        ScenarioManager::LoadScene(scenario);
        return;
    }
    if (episodeId) _BootEpisodeId = *episodeId;
    char fade[32];
    std::snprintf(fade, sizeof fade, "%.2f", static_cast<double>(duration));
    engine::Trace::Write("map", "load " + _BootEpisodeId + ", fade " + fade + " s");
    MenuScreen::LoadMenuScene(GameScenes::MapUIManager, duration, AdditiveUIViewScenes());
}

void MapUIManager::Start() {
    FoundationSystem::CreateInstance();
    // The first callback starts the work that completes slot 0, and the second one shows the
    // finished screen.
    MenuScreen::StartMenuScreen(*this, _onInitializeC, [this] { OnScenesLoaded(); }, [this] { Entry(); });
}

void MapUIManager::OnScenesLoaded() {
    _viewList = ViewList::FromLoadedScenes();
    FoundationSystem* root = FoundationSystem::Instance();
    IBackend* backend = root != nullptr ? root->backend() : nullptr;
    MapUIDataModel* model = _model.Get();
    if (backend == nullptr || model == nullptr) {
        engine::Log::Dev("MapUIManager: no save backend or data model; the map does not open");
        return;
    }
    backend->onInitialized()
        .First()
        .Subscribe([this, model](const BackendInitializeResult&) {
            _statusDataModel = std::make_unique<StatusBarUIDataModel>();
            // Zip is subscribed before either Initialize call, because a model may become ready
            // inside that call. First lets OnInitializeModels run once, when both have reported.
            engine::rx::Zip(model->onInitialize(), _statusDataModel->onInitialize())
                .First()
                .Subscribe([this](const std::vector<bool>&) { OnInitializeModels(); })
                .AddTo(disposables());
            model->Initialize();
            _statusDataModel->Initialize();
        })
        .AddTo(disposables());
}

void MapUIManager::OnInitializeModels() {
    MapUIDataModel* model = _model.Get();
    _episodeDataModel = model->CreateEpisodeModel(_BootEpisodeId);
    // An episode needs both a model in the data root and a map template. Each is checked before
    // the load starts, and a miss leads to the episode select.
    if (_episodeDataModel == nullptr) {
        LeaveForEpisodeSelect("the data root has no episode '" + _BootEpisodeId + "'");
        return;
    }
    const MapStageEpisodeData* prefabs = _episodePrefab.Get();
    const std::optional<std::string> path = prefabs != nullptr ? prefabs->GetPrefab(_BootEpisodeId) : std::nullopt;
    if (!path) {
        LeaveForEpisodeSelect("episode '" + _BootEpisodeId + "' has no map template");
        return;
    }
    world().StartRoutine(this, LoadMap(*path));
}

// The path is taken by value so that the coroutine keeps its own copy. The caller's string is gone
// by the time the load finishes.
engine::Routine MapUIManager::LoadMap(std::string path) {
    std::unique_ptr<engine::ResourceRequest<engine::ObjectTemplate>> request =
        engine::Resources::LoadAsync<engine::ObjectTemplate>(path);
    co_await engine::WaitDone(*request);
    // The asset may be null here; OnTemplateLoaded turns that into a return to the episode select.
    OnTemplateLoaded(request->asset(), path);
}

void MapUIManager::OnTemplateLoaded(const engine::ObjectTemplate* prefab, const std::string& path) {
    MapBaseUIView* base = _viewList.baseView.Get();
    if (prefab == nullptr || base == nullptr) {
        LeaveForEpisodeSelect(prefab == nullptr ? "the map template '" + path + "' could not be loaded"
                                                : "no MapBaseUI view");
        return;
    }
    engine::GameObject* content = base->_contentView.Get();
    engine::GameObject* image = engine::Instantiate(*prefab, content != nullptr ? &content->transform() : nullptr);
    // Kept as a Ref so that mapImage can hand out the picture placed on this visit.
    _mapImage = engine::Ref<engine::GameObject>(image);
    MapUIDataModel* model = _model.Get();
    base->Entry(MapBaseUIView::EntryInfo{_episodeDataModel, image, model->episodeName(), _BootEpisodeId});
    // The played flags were read above; marked now, so each change plays once.
    model->OnMapEnter();
    // Reports the map as ready only after the picture is placed and the base view has its data.
    // The paths that leave for the episode select do not complete this slot.
    _onInitializeC.OnComplete(0, true);
}

void MapUIManager::LeaveForEpisodeSelect(const std::string& why) {
    engine::Log::Dev("MapUIManager: " + why + "; the episode select opens");
    engine::Trace::Write("map", "cannot show " + _BootEpisodeId + ": " + why);
    MenuScreen::SetMultiTouch(true);
    // The change that brought the map waits for its Open: end it, then leave.
    SceneLoader::Open(0.0f);
    world().StartRoutine(this, LeaveWhenOpened());
}

// Waits until the transition started by Open has ended, so that the next scene change does not
// begin in the middle of it.
engine::Routine MapUIManager::LeaveWhenOpened() {
    co_await engine::WaitWhile([] { return SceneLoader::IsTransitionRunning(); });
    MapSelectUIManager::LoadScene();
}

void MapUIManager::Entry() {
    // A second Bind would subscribe each button again, and one press would then act twice.
    if (_entered) return;
    _entered = true;
    if (MapUIPresenter* presenter = _presenter.Get()) {
        // The presenter gets plain pointers; the manager keeps ownership of the status bar's
        // model.
        presenter->Bind(_viewList, _model.Get(), _statusDataModel.get());
    } else {
        engine::Log::Dev("MapUIManager: no presenter on the scene; the map is not wired");
    }
    // The fade opens with or without a presenter, so a scene set up wrongly is still visible.
    SceneLoader::Open(MenuScreen::FadeInTime());
}
