#include "menus/map_select/map_select_ui_presenter.h"

#include "engine/core/log.h"
#include "foundation/ui/ui_utility.h"
#include "menus/map/map_ui_manager.h"
#include "menus/map/menu_screen_support.h"

using engine::rx::Unit;

MapSelectViewList MapSelectViewList::FromLoadedScenes() {
    MapSelectViewList list;
    list.baseView =
        engine::Ref<MapSelectBaseView>(UIUtility::GetUIViewFromScene<MapSelectBaseView>(GameScenes::MapSelectBase));
    return list;
}

void MapSelectUIPresenter::Bind(const MapSelectViewList& viewList, IMapSelectUIDataModel* dataModel) {
    _viewList = viewList;
    _dataModel = dataModel;
    MenuScreen::SetMultiTouch(false);
    MapSelectBaseView* base = _viewList.baseView.Get();
    if (base == nullptr || _dataModel == nullptr) {
        engine::Log::Dev("MapSelectUIPresenter: the base view or the data model is missing; the screen is not wired");
        return;
    }
    base->Entry(_dataModel->GetMapSelectBaseEntryInfo());
    auto& bag = disposables();
    base->onSelectEpisode()
        .Subscribe([base](MapEpisodeButton* button) {
            if (button == nullptr) return;
            base->Select(button->episodeId());
            MapSelectBaseView::SetActiveButton(button);
        })
        .AddTo(bag);
    base->onCancelEpisode().Subscribe([](Unit) { MapSelectBaseView::SetActiveButton(nullptr); }).AddTo(bag);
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
