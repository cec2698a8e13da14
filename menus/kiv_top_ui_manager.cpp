/*
 * Starts the menu along two independent branches that meet in _onInitializeC. One goes from the
 * loaded scenes through the save backend to the data model and its episode models, the other loads
 * the sound bank. Whichever finishes last triggers Entry, which binds the presenter and then opens
 * the fade.
 */
#include "menus/kiv_top_ui_manager.h"

#include "engine/core/log.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_router.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/ui_manager.h"

using engine::rx::Unit;

const std::vector<GameScenes>& KIV_TopUIManager::AdditiveUIViewScenes() { return SceneRouter::KIVTopAdditiveScenes(); }

void KIV_TopUIManager::LoadScene(float duration, engine::Color fadeColor) { SceneRouter::LoadKIVTop(duration, fadeColor); }

void KIV_TopUIManager::Start() {
    FoundationSystem::CreateInstance();
    auto& bag = disposables();
    SceneLoader::OnScenesLoaded().First().Subscribe([this](Unit) { OnScenesLoaded(); }).AddTo(bag);
    if (SoundResourceManager* sounds = SoundResourceManager::Instance()) {
        sounds->LoadSoundBankAsync(Symbol::Sound::Bank::Stage_Common)
            .Subscribe([this](Unit) { _onInitializeC.OnComplete(1, true); })
            .AddTo(bag);
    } else {
        // Without a sound manager the slot is filled at once, so the menu does not wait for a bank
        // that will not load.
        _onInitializeC.OnComplete(1, true);
    }
    _onInitializeC.onComplete().Subscribe([this](const std::vector<bool>&) { Entry(); }).AddTo(bag);
}

void KIV_TopUIManager::OnScenesLoaded() {
    _viewList = ViewList::FromLoadedScenes();
    FoundationSystem* root = FoundationSystem::Instance();
    IBackend* backend = root != nullptr ? root->backend() : nullptr;
    KIV_TopBaseUIDataModel* model = _dataModel.Get();
    if (backend == nullptr || model == nullptr) {
        // Returning here leaves slot 0 empty, so Entry is not reached and the presenter stays
        // unbound.
        engine::Log::Dev("KIV_TopUIManager: no save backend or data model; the menu does not open");
        return;
    }
    backend->onInitialized()
        .First()
        .Subscribe([this, model](const BackendInitializeResult&) {
            // Subscribed before Initialize is called, so a model that finishes during that call is
            // still noticed.
            model->onInitialize().First().Subscribe([this](bool) { OnInitializeModel(); }).AddTo(disposables());
            model->Initialize();
        })
        .AddTo(disposables());
}

void KIV_TopUIManager::OnInitializeModel() {
    KIV_TopBaseUIDataModel* model = _dataModel.Get();
    const KIV_TopBaseUIView* base = _viewList.baseView.Get();
    const KIV_TopGameButtonManager* buttons = base != nullptr ? base->buttonManager() : nullptr;
    if (model != nullptr && buttons != nullptr) {
        for (const KIV_TopGameButtonManager::Data& d : buttons->datas()) model->CreateEpisodeModel(d.episodeId());
    }
    // Filled after the loop so the episode models exist before binding; with no base view or
    // button manager the loop is skipped but start-up still continues.
    _onInitializeC.OnComplete(0, true);
}

void KIV_TopUIManager::Entry() {
    if (_entered) return;
    _entered = true;
    // Binding comes before the fade opens, so the views are wired by the time the screen is
    // revealed.
    if (KIV_TopUIPresenter* presenter = _presenter.Get()) presenter->Bind(_viewList, _dataModel.Get());
    const UICommonParam* param = UIManager::param();
    if (param != nullptr) {
        SceneLoader::Open(param->fadeInTime());
    } else {
        SceneLoader::Open();
    }
}
