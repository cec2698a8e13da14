/*
 * Takes the episode select from the scene request to the opened fade, and keeps the remembered
 * episode as an index into the symbol list. Start hands MenuScreen the two-slot _onInitializeC
 * with two callbacks: OnScenesLoaded gathers the views, creates both data models and completes
 * slot 0, and Entry does the binding.
 */
#include "menus/map_select/map_select_ui_manager.h"

#include "engine/core/log.h"
#include "engine/rx/combine.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/symbol.h"
#include "menus/map/menu_screen_support.h"

using engine::rx::Unit;

const std::vector<GameScenes>& MapSelectUIManager::AdditiveUIViewScenes() {
    static const std::vector<GameScenes> scenes{GameScenes::MapSelectBase, GameScenes::FrontMenu,
                                                GameScenes::StatusBar};
    return scenes;
}

void MapSelectUIManager::LoadScene() {
    MenuScreen::LoadMenuScene(GameScenes::MapSelectUIManager, MenuScreen::FadeOutTime(), AdditiveUIViewScenes());
}

int MapSelectUIManager::PreEpisodeIdx() {
    if (_preEpisodeIdx < 0) _preEpisodeIdx = 0;
    return _preEpisodeIdx;
}

std::string MapSelectUIManager::GetEpsodeId(int idx) {
    if (idx < 0 || static_cast<std::size_t>(idx) >= Symbol::Episode::Ids.size()) return {};
    return std::string(Symbol::Episode::Ids[static_cast<std::size_t>(idx)]);
}

void MapSelectUIManager::SetEpsodeId(const std::string& id) {
    // GetEpsodeId returns an empty string past the end, which stops the scan. An empty id
    // therefore matches nothing.
    for (int idx = 0; !GetEpsodeId(idx).empty(); ++idx) {
        if (GetEpsodeId(idx) == id) {
            SetPreEpisodeIdx(idx);
            return;
        }
    }
}

void MapSelectUIManager::Start() {
    FoundationSystem::CreateInstance();
    MenuScreen::StartMenuScreen(*this, _onInitializeC, [this] { OnScenesLoaded(); }, [this] { Entry(); });
}

void MapSelectUIManager::OnScenesLoaded() {
    _viewList = ViewList::FromLoadedScenes();
    _statusDataModel = std::make_unique<StatusBarUIDataModel>();
    _dataModel = engine::Ref<MapSelectUIDataModel>(gameObject().AddComponent<MapSelectUIDataModel>());
    MapSelectUIDataModel* model = _dataModel.Get();
    // Zip waits until both models have reported, in whichever order, and First lets slot 0
    // complete only once.
    engine::rx::Zip(model->onInitialize(), _statusDataModel->onInitialize())
        .First()
        .Subscribe([this](const std::vector<bool>&) { _onInitializeC.OnComplete(0, true); })
        .AddTo(disposables());
    // Started only after the subscription above, since a model may report ready from within its
    // own Initialize.
    model->Initialize();
    _statusDataModel->Initialize();
}

void MapSelectUIManager::Entry() {
    // A second call would bind the presenter again and double its subscriptions.
    if (_entered) return;
    _entered = true;
    if (MapSelectUIPresenter* presenter = _presenter.Get()) {
        presenter->Bind(_viewList, _dataModel.Get(), _statusDataModel.get());
    } else {
        engine::Log::Dev("MapSelectUIManager: no presenter on the scene; the screen is not wired");
    }
    // Runs even without a presenter, so the screen does not stay behind the fade.
    SceneLoader::Open(MenuScreen::FadeInTime());
}
