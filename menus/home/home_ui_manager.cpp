/*
 * Brings up the home screen in stages, from scene loading to the opening fade. Start gives
 * MenuScreen::StartMenuScreen a completion source and two callbacks. OnScenesLoaded starts the
 * menu music and waits for the save backend, then OnBackendReady builds the status bar and home
 * data models and completes that source once both report in. Entry binds the models to the
 * presenter and opens the scene, so it needs OnBackendReady to have run first.
 */
#include "menus/home/home_ui_manager.h"

#include "data/root/larder_data_base.h"
#include "engine/core/log.h"
#include "engine/rx/combine.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_router.h"
#include "foundation/sound/nu_audio_controller.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/ui_manager.h"
#include "menus/map/menu_screen_support.h"

using engine::rx::Unit;

const std::vector<GameScenes>& HomeUIManager::AdditiveUIViewScenes() { return SceneRouter::HomeAdditiveScenes(); }

void HomeUIManager::LoadScene(float duration, engine::Color fadeColor) { SceneRouter::LoadHome(duration, fadeColor); }

void HomeUIManager::Start() {
    MenuScreen::StartMenuScreen(*this, _onInitializeC, [this] { OnScenesLoaded(); }, [this] { Entry(); });
}

void HomeUIManager::OnScenesLoaded() {
    FoundationSystem::CreateInstance();
    if (!NuAudioController::IsPlayingMusic(Symbol::Sound::BGM_Menu)) SoundPlayer::PlayMusic(Symbol::Sound::BGM_Menu);
    FoundationSystem* root = FoundationSystem::Instance();
    IBackend* backend = root != nullptr ? root->backend() : nullptr;
    // _onInitializeC is completed only through OnBackendReady, so returning here leaves it
    // pending.
    if (backend == nullptr) {
        engine::Log::Dev("HomeUIManager: no save backend; the home screen does not open");
        return;
    }
    // First limits this to one run; a repeat would add a second HomeBaseUIDataModel component and
    // replace the status model.
    backend->onInitialized()
        .First()
        .Subscribe([this](const BackendInitializeResult&) { OnBackendReady(); })
        .AddTo(disposables());
}

void HomeUIManager::OnBackendReady() {
    FoundationSystem* root = FoundationSystem::Instance();
    IBackend* backend = root != nullptr ? root->backend() : nullptr;
    IDataBase* db = backend != nullptr ? IDataBase::From(backend->dbSys()) : nullptr;
    if (db == nullptr) engine::Log::Dev("HomeUIManager: the save backend has no data root; the lists stay empty");
    _statusDataModel = std::make_unique<StatusBarUIDataModel>(
        db ? db->areaModel() : nullptr, db ? db->statusModel() : nullptr, db ? db->itemModel() : nullptr);
    _homeDataModel = engine::Ref<HomeBaseUIDataModel>(gameObject().AddComponent<HomeBaseUIDataModel>());
    // Zip fires only after both models have emitted. Subscribe before the initialize calls below,
    // or a signal raised during them could be missed.
    engine::rx::Zip(_statusDataModel->onInitialize(), _homeDataModel.Get()->onInitialize())
        .First()
        .Subscribe([this](const std::vector<bool>&) { _onInitializeC.OnComplete(0, true); })
        .AddTo(disposables());
    _statusDataModel->Initialize();
    // Empty fallback for a scene without a table; static, so the reference handed to the model
    // stays valid after this method returns.
    static const FitAlbumImageTable none;
    const FitAlbumImageData* table = _fitAlbumData.Get();
    if (table == nullptr) engine::Log::Dev("HomeUIManager: no fit-album display table on the scene");
    _homeDataModel.Get()->InitializeFrom(db, table != nullptr ? table->data() : none);
}

void HomeUIManager::Entry() {
    // Later calls do nothing, so binding and opening happen at most once.
    if (_entered) return;
    _entered = true;
    _viewList = ViewList::FromLoadedScenes();
    HomeUIPresenter* presenter = _presenter.Get();
    if (presenter != nullptr && _homeDataModel && _statusDataModel) {
        presenter->Bind(_viewList, *_homeDataModel.Get(), *_statusDataModel, UIManager::itemIconProvider());
    } else {
        engine::Log::Dev("HomeUIManager: no presenter or data models; the home screen shows unbound");
    }
    // Opening comes after Bind so the fade reveals a filled screen, and it runs even when binding
    // was skipped.
    const UICommonParam* param = UIManager::param();
    if (param != nullptr) {
        SceneLoader::Open(param->fadeInTime());
    } else {
        SceneLoader::Open();
    }
}
