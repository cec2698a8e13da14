/*
 * Brings up the toy screen in stages: LoadScene requests the main scene with its additive ones,
 * Start waits for them, OnScenesLoaded collects the views and readies the two data models, and
 * Entry binds the presenter and fades in. The manager owns the status bar's model and passes the
 * presenter plain pointers to both models. Views are held as references that may be empty, so the
 * presenter tests each before use.
 */
#include "menus/toy/toy_ui_manager.h"

#include "engine/core/log.h"
#include "engine/rx/combine.h"
#include "engine/rx/sources.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/ui/ui_utility.h"
#include "menus/map/menu_screen_support.h"

using engine::rx::Unit;

// ---- data model

void ToyBaseUIDataModel::Initialize() {
    // The flag is set before the signal goes out, so a handler that calls onInitialize again
    // already gets the ready value.
    _initialized = true;
    _onInitialize.OnNext(true);
}

engine::rx::Observable<bool> ToyBaseUIDataModel::onInitialize() const {
    // A caller that comes late gets an immediate value instead of waiting for a signal that has
    // already been sent.
    if (_initialized) return engine::rx::Return(true);
    return _onInitialize.AsObservable();
}

// ---- views

ToyViewList ToyViewList::FromLoadedScenes() {
    // Call this only once the additive scenes are loaded, since each view is looked up in its own
    // scene.
    ToyViewList list;
    list.baseView = engine::Ref<ToyBaseUIView>(UIUtility::GetUIViewFromScene<ToyBaseUIView>(GameScenes::ToyBaseUI));
    list.qrResultView = engine::Ref<ToyQRContentsResultUIView>(
        UIUtility::GetUIViewFromScene<ToyQRContentsResultUIView>(GameScenes::ToyContentsQRResultUI));
    list.buttonView = engine::Ref<ToyButtonContentsUIView>(
        UIUtility::GetUIViewFromScene<ToyButtonContentsUIView>(GameScenes::ToyContentsButtonUI));
    list.buttonConfirmView = engine::Ref<ToyButtonContentsConfirmUIView>(
        UIUtility::GetUIViewFromScene<ToyButtonContentsConfirmUIView>(GameScenes::ToyContentsButtonConfirmUI));
    list.miniGameView = engine::Ref<ToyMiniGameContentsUIView>(
        UIUtility::GetUIViewFromScene<ToyMiniGameContentsUIView>(GameScenes::ToyContentsMiniGameUI));
    list.nextTapView = engine::Ref<NextTapUIView>(UIUtility::GetUIViewFromScene<NextTapUIView>(GameScenes::NextTap));
    list.frontView =
        engine::Ref<FrontMenuUIView>(UIUtility::GetUIViewFromScene<FrontMenuUIView>(GameScenes::FrontMenu));
    list.statusBarView =
        engine::Ref<StatusBarUIView>(UIUtility::GetUIViewFromScene<StatusBarUIView>(GameScenes::StatusBar));
    return list;
}

// ---- presenter

FrontMenuUIView::DispStatus ToyUIPresenter::FrontStatus() {
    FrontMenuUIView::DispStatus status;
    status.dispHomeButton = true;
    return status;
}

void ToyUIPresenter::Bind(const ToyViewList& viewList, IToyBaseUIDataModel* dataModel,
                          IStatusBarUIDataModel* statusDataModel) {
    _viewList = viewList;
    _dataModel = dataModel;
    if (FrontMenuUIView* front = _viewList.frontView.Get()) {
        front->SetStatus(FrontStatus());
        front->onPressHomeButton().Subscribe([this](Unit) { OnPressHome(); }).AddTo(disposables());
    } else {
        engine::Log::Dev("ToyUIPresenter: no front menu; the toy screen has no way home");
    }
    if (StatusBarUIView* bar = _viewList.statusBarView.Get()) {
        bar->SetStatus({});
        if (statusDataModel != nullptr) bar->SetDataModel(*statusDataModel);
    }
}

void ToyUIPresenter::OnPressHome() {
    // Multi-touch goes back on before the load is requested, so the next screen does not start
    // with this one's setting.
    MenuScreen::SetMultiTouch(true);
    MenuScreen::LoadHome(MenuScreen::FadeOutTime());
}

// The page exits first, so that UpdateView sees what the exit changed: leaving the button page
// marks the codes as viewed, and the base page's badge then goes out.
void ToyUIPresenter::ReturnTopPage(ISimpleAdditiveUISceneState& page) {
    page.Exit();
    if (FrontMenuUIView* front = _viewList.frontView.Get()) front->SetStatus(FrontStatus());
    if (ToyBaseUIView* base = _viewList.baseView.Get()) base->UpdateView();
}

// ---- manager

const std::vector<GameScenes>& ToyUIManager::AdditiveUIViewScenes() {
    // A scene whose view FromLoadedScenes looks up has to be listed here. ToyContentsQRUI is
    // loaded too, though no view is taken from it.
    static const std::vector<GameScenes> scenes{
        GameScenes::ToyBaseUI,
        GameScenes::ToyContentsQRUI,
        GameScenes::ToyContentsQRResultUI,
        GameScenes::ToyContentsButtonUI,
        GameScenes::ToyContentsButtonConfirmUI,
        GameScenes::ToyContentsMiniGameUI,
        GameScenes::NextTap,
        GameScenes::FrontMenu,
        GameScenes::StatusBar,
    };
    return scenes;
}

void ToyUIManager::LoadScene(float duration) {
    MenuScreen::LoadMenuScene(GameScenes::ToyUIManager, duration, AdditiveUIViewScenes());
}

void ToyUIManager::Start() {
    FoundationSystem::CreateInstance();
    MenuScreen::StartMenuScreen(*this, _onInitializeC, [this] { OnScenesLoaded(); }, [this] { Entry(); });
}

void ToyUIManager::OnScenesLoaded() {
    _viewList = ViewList::FromLoadedScenes();
    _statusDataModel = std::make_unique<StatusBarUIDataModel>();
    _dataModel = engine::Ref<ToyBaseUIDataModel>(gameObject().AddComponent<ToyBaseUIDataModel>());
    ToyBaseUIDataModel* model = _dataModel.Get();
    // Zip waits for both models, and subscribing before the two Initialize calls means a signal
    // sent during them is not missed. Slot 0 then completes once.
    engine::rx::Zip(model->onInitialize(), _statusDataModel->onInitialize())
        .First()
        .Subscribe([this](const std::vector<bool>&) { _onInitializeC.OnComplete(0, true); })
        .AddTo(disposables());
    model->Initialize();
    _statusDataModel->Initialize();
}

void ToyUIManager::Entry() {
    // A second run would bind the presenter again, and one press of the home button would then be
    // handled twice.
    if (_entered) return;
    _entered = true;
    if (ToyUIPresenter* presenter = _presenter.Get()) {
        presenter->Bind(_viewList, _dataModel.Get(), _statusDataModel.get());
    } else {
        engine::Log::Dev("ToyUIManager: no presenter on the scene; the screen is not wired");
    }
    // Reached with or without a presenter, so a screen that is not wired still fades in.
    SceneLoader::Open(MenuScreen::FadeInTime());
}
