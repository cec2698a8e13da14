/*
 * Connects the map's views to its data model and decides where the screen goes next. Bind
 * subscribes to the views' events, and the handlers open and close pages with infos built by the
 * model. Leaving takes two steps: a handler notes the target in _frontMenuKind and calls Save,
 * then OnCompleteSave reads that target and changes the scene. The selected stage is kept in
 * _onSelectData until StartStage uses it.
 */
#include "menus/map/map_ui_presenter.h"

#include "engine/core/log.h"
#include "foundation/scene/scene_router.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/ui/ui_utility.h"
#include "menus/kiv_top/kiv_top_ui_presenter.h"
#include "menus/map/menu_screen_support.h"
#include "menus/map_select/map_select_ui_manager.h"
#include "stage/manager/stage_manager.h"

using engine::rx::Unit;

namespace {

void Decision() { SoundPlayer::Play(Symbol::Sound::SE_UI_Decision); }
void Cancel() { SoundPlayer::Play(Symbol::Sound::SE_UI_Cancel); }

}  // namespace

// Views are taken from the loaded scenes, so call this only after those have loaded. Nothing is
// tested here; Bind asks complete() before it uses the pages.
MapViewList MapViewList::FromLoadedScenes() {
    MapViewList list;
    list.frontView =
        engine::Ref<FrontMenuUIView>(UIUtility::GetUIViewFromScene<FrontMenuUIView>(GameScenes::FrontMenu));
    list.statusBarView =
        engine::Ref<StatusBarUIView>(UIUtility::GetUIViewFromScene<StatusBarUIView>(GameScenes::StatusBar));
    list.readyView = engine::Ref<MapContentsReadyUIView>(
        UIUtility::GetUIViewFromScene<MapContentsReadyUIView>(GameScenes::MapContentsReadyUI));
    list.buttonSelectView = engine::Ref<MapContentsButtonSelectUIView>(
        UIUtility::GetUIViewFromScene<MapContentsButtonSelectUIView>(GameScenes::MapContentsButtonSelectUI));
    list.buttonConfirmView = engine::Ref<MapContentsButtonConfirmUIView>(
        UIUtility::GetUIViewFromScene<MapContentsButtonConfirmUIView>(GameScenes::MapContentsButtonConfirmUI));
    list.baseView = engine::Ref<MapBaseUIView>(UIUtility::GetUIViewFromScene<MapBaseUIView>(GameScenes::MapBaseUI));
    return list;
}

void MapUIPresenter::Bind(const MapViewList& viewList, IMapUIDataModel* dataModel,
                          IStatusBarUIDataModel* statusDataModel) {
    _viewList = viewList;
    _mapDataModel = dataModel;
    // Multi-touch stays off while the map is in use, and OnCompleteSave turns it on again for the
    // next screen.
    MenuScreen::SetMultiTouch(false);
    BindBars(statusDataModel);
    if (!_viewList.complete() || _mapDataModel == nullptr) {
        engine::Log::Dev("MapUIPresenter: a view or the data model is missing; the map is not wired");
        return;
    }
    MapBaseUIView* base = _viewList.baseView.Get();
    MapContentsReadyUIView* ready = _viewList.readyView.Get();
    MapContentsButtonSelectUIView* select = _viewList.buttonSelectView.Get();
    MapContentsButtonConfirmUIView* confirm = _viewList.buttonConfirmView.Get();
    // Local copies let the handlers below capture just the pointers they use. Their subscriptions
    // go into the component's bag.
    IMapUIDataModel* model = _mapDataModel;
    auto& bag = disposables();

    base->onSelectStage()
        .Subscribe([this](const MapStageEpisodeManager::OnSelectData& d) { OnSelectStage(d); })
        .AddTo(bag);
    // The button page can be open beside the ready page, so closing the ready page takes both
    // away.
    ready->close()
        .Subscribe([ready, select](Unit) {
            Cancel();
            ready->Exit();
            select->Exit();
        })
        .AddTo(bag);
    ready->start()
        .Subscribe([this, model](Unit) {
            Decision();
            // Unknown leads OnCompleteSave to its default branch, which starts the stage. It also
            // clears a target left by an earlier press, and has to be set before Save because the
            // result may come inside that call.
            _frontMenuKind = FrontMenuKind::Unknown;
            model->Save();
        })
        .AddTo(bag);
    ready->changeButton()
        .Subscribe([ready, select, model](Unit) {
            Decision();
            // The list is built at the press, so it shows the equipment of that moment.
            // EntryButton on the ready page is paired with ExitButton, which both ways back from
            // the button page call.
            select->Entry(model->CreateButtonSelectInfo());
            ready->EntryButton();
        })
        .AddTo(bag);
    // The button page stays open under the confirm page, so the player can go back and pick
    // another button.
    select->onSelect()
        .Subscribe([confirm, model](const MapChangeButtonData& d) {
            Cancel();
            confirm->Entry(model->CreateButtonConfirmInfo(d));
        })
        .AddTo(bag);
    select->onClose()
        .Subscribe([ready, select](Unit) {
            Cancel();
            select->Exit();
            ready->ExitButton();
        })
        .AddTo(bag);
    confirm->equip()
        .Subscribe([ready, select, confirm, model](const MapChangeButtonData& d) {
            Decision();
            // The model gets the change first, then the open pages are told, since they hold
            // copies of the old data. After that both button pages close and the ready page takes
            // over again.
            model->ChangeEquipButton(d);
            ready->ChangeEquipButton(d);
            select->ChangeEquipButton(d);
            select->Exit();
            confirm->Exit();
            ready->ExitButton();
        })
        .AddTo(bag);
    // Only the confirm page closes and nothing is equipped.
    confirm->close()
        .Subscribe([confirm](Unit) {
            Cancel();
            confirm->Exit();
        })
        .AddTo(bag);
    // The result flag is not passed on, so the route is the same for both outcomes.
    model->onCompleteSave().Subscribe([this](bool) { OnCompleteSave(); }).AddTo(bag);
}

void MapUIPresenter::BindBars(IStatusBarUIDataModel* statusDataModel) {
    auto& bag = disposables();
    if (FrontMenuUIView* front = _viewList.frontView.Get()) {
        FrontMenuUIView::DispStatus status;
        status.dispHomeButton = true;
        status.dispMapButton = true;
        status.dispEquipButton = true;
        front->SetStatus(status);
        front->onPressHomeButton().Subscribe([this](Unit) { OnPressHome(); }).AddTo(bag);
        front->onPressMapButton().Subscribe([this](Unit) { OnPressMap(); }).AddTo(bag);
        front->onPressEquipButton().Subscribe([this](Unit) { OnPressEquipButton(); }).AddTo(bag);
    } else {
        engine::Log::Dev("MapUIPresenter: no front menu; the map leaves only by a stage start");
    }
    // The bar is optional; without it the rest of the map is still wired.
    if (StatusBarUIView* bar = _viewList.statusBarView.Get()) {
        bar->SetStatus({false, true});
        if (statusDataModel != nullptr) bar->SetDataModel(*statusDataModel);
    }
}

// As with the other two menu buttons, the target is stored before Save, because OnCompleteSave may
// run before Save returns.
void MapUIPresenter::OnPressHome() {
    Decision();
    _frontMenuKind = FrontMenuKind::Home;
    if (_mapDataModel != nullptr) _mapDataModel->Save();
}

void MapUIPresenter::OnPressEquipButton() {
    Decision();
    _frontMenuKind = FrontMenuKind::EquipButton;
    if (_mapDataModel != nullptr) _mapDataModel->Save();
}

void MapUIPresenter::OnPressMap() {
    Decision();
    _frontMenuKind = FrontMenuKind::Map;
    if (_mapDataModel != nullptr) _mapDataModel->Save();
}

void MapUIPresenter::OnSelectStage(const MapStageEpisodeManager::OnSelectData& data) {
    Decision();
    _onSelectData = data;
    // Another stage than the last one goes back to the normal button, while the same stage keeps
    // the choice. Equip a button on stage A, close and select A again, and it stays; select B and
    // it is reset. This comes before CreateStageReadyInfo, which reads the equipped button.
    if (data.episodeId() != _preEpisodeId || data.stageId() != _preStageId) {
        _mapDataModel->ResetEquipButton();
        _preEpisodeId = data.episodeId();
        _preStageId = data.stageId();
    }
    if (MapContentsReadyUIView* ready = _viewList.readyView.Get()) {
        ready->Entry(_mapDataModel->CreateStageReadyInfo(data.stageId()));
    }
}

// Multi-touch is turned on for whichever screen comes next. The two routes that can end with the
// map still showing, a refused button screen and a stage that cannot start, turn it off again.
void MapUIPresenter::OnCompleteSave() {
    MenuScreen::SetMultiTouch(true);
    switch (_frontMenuKind) {
        case FrontMenuKind::Map: MapSelectUIManager::LoadScene(); return;
        case FrontMenuKind::EquipButton:
            // Home's equip route; a build without the button screen keeps the map.
            if (!SceneRouter::RequestScreen(GameScenes::ButtonUIManager, MenuScreen::FadeOutTime())) {
                MenuScreen::SetMultiTouch(false);
            }
            return;
        case FrontMenuKind::Home: MenuScreen::LoadHome(MenuScreen::FadeOutTime()); return;
        default: StartStage(); return;
    }
}

void MapUIPresenter::StartStage() {
    const MapBaseUIView* base = _viewList.baseView.Get();
    const MapStageEpisodeManager* manager = base != nullptr ? base->episodeManager() : nullptr;
    const std::string& stageId = _onSelectData.stageId();
    // Built from the selection stored by OnSelectStage, after the save has finished.
    std::unique_ptr<StageBootInfo> boot =
        _mapDataModel != nullptr ? _mapDataModel->CreateStageBootInfo(_onSelectData.episodeId(), stageId) : nullptr;
    // A stage without a master record or a scene: the map stays.
    if (boot == nullptr || manager == nullptr || !manager->HasScene(stageId)) {
        // Logged only when there is a boot info, because CreateStageBootInfo has already logged
        // its own reason for a null.
        if (boot != nullptr) engine::Log::Dev("MapUIPresenter: stage '" + stageId + "' names no scene; nothing starts");
        MenuScreen::SetMultiTouch(false);
        return;
    }
    engine::Trace::Write("map", "start " + _onSelectData.episodeId() + "/" + stageId);
    // The boot info moves to StageManager and must not be used here afterwards. GetScene is asked
    // only after HasScene has confirmed the stage.
    StageManager::LoadScene(std::move(boot), manager->GetScene(stageId));
}
