/*
 * Finds the episode select's views and connects their events to the highlight and to scene
 * changes. Bind sets up the bars, fills the base page and subscribes to its select, cancel and
 * decide events, keeping the subscriptions in the component's disposables. Both ways out, deciding
 * an episode and pressing home, go through MenuScreen and MapUIManager helpers.
 */
#include "menus/map_select/map_select_ui_presenter.h"

#include "engine/core/log.h"
#include "foundation/ui/ui_utility.h"
#include "menus/map/map_ui_manager.h"
#include "menus/map/menu_screen_support.h"

using engine::rx::Unit;

// Views are held as Refs, and Bind tests each one before use, so a missing scene costs only what
// depends on it.
MapSelectViewList MapSelectViewList::FromLoadedScenes() {
    MapSelectViewList list;
    list.frontView =
        engine::Ref<FrontMenuUIView>(UIUtility::GetUIViewFromScene<FrontMenuUIView>(GameScenes::FrontMenu));
    list.statusBarView =
        engine::Ref<StatusBarUIView>(UIUtility::GetUIViewFromScene<StatusBarUIView>(GameScenes::StatusBar));
    list.baseView =
        engine::Ref<MapSelectBaseView>(UIUtility::GetUIViewFromScene<MapSelectBaseView>(GameScenes::MapSelectBase));
    return list;
}

void MapSelectUIPresenter::Bind(const MapSelectViewList& viewList, IMapSelectUIDataModel* dataModel,
                                IStatusBarUIDataModel* statusDataModel) {
    _viewList = viewList;
    _dataModel = dataModel;
    // Holds for this screen only: every handler that leaves it must switch multi-touch back on
    // before requesting the next scene.
    MenuScreen::SetMultiTouch(false);
    auto& bag = disposables();
    if (FrontMenuUIView* front = _viewList.frontView.Get()) {
        FrontMenuUIView::DispStatus status;
        status.dispHomeButton = true;
        front->SetStatus(status);
        front->onPressHomeButton().Subscribe([this](Unit) { OnPressHome(); }).AddTo(bag);
    } else {
        engine::Log::Dev("MapSelectUIPresenter: no front menu; the screen has no way home");
    }
    if (StatusBarUIView* bar = _viewList.statusBarView.Get()) {
        bar->SetStatus({false, true});
        if (statusDataModel != nullptr) bar->SetDataModel(*statusDataModel);
    }
    MapSelectBaseView* base = _viewList.baseView.Get();
    // Checked after the bars are wired, so the home button still works when the episode page
    // cannot be filled.
    if (base == nullptr || _dataModel == nullptr) {
        engine::Log::Dev("MapSelectUIPresenter: the base view or the data model is missing; the screen is not wired");
        return;
    }
    base->Entry(_dataModel->GetMapSelectBaseEntryInfo());
    base->onSelectEpisode()
        .Subscribe([base](MapEpisodeButton* button) {
            if (button == nullptr) return;
            // Select moves the highlight by episode id, while SetActiveButton keeps the static
            // record of the button under the finger.
            base->Select(button->episodeId());
            MapSelectBaseView::SetActiveButton(button);
        })
        .AddTo(bag);
    base->onCancelEpisode().Subscribe([](Unit) { MapSelectBaseView::SetActiveButton(nullptr); }).AddTo(bag);
    // May run on several frames for one lift, as the decision is republished; the loader accepts
    // the first map request and drops the repeats.
    base->onDecideEpisode()
        .Subscribe([](MapEpisodeButton* button) {
            if (button == nullptr) return;
            MenuScreen::SetMultiTouch(true);
            MapUIManager::LoadScene(MenuScreen::FadeOutTime(), button->episodeId());
        })
        .AddTo(bag);
}

void MapSelectUIPresenter::OnPressHome() {
    MenuScreen::SetMultiTouch(true);
    MenuScreen::LoadHome(MenuScreen::FadeOutTime());
}
