// HomeUIManager: the home screen's scene entry. Its load operation changes to
// the main scene with the eleven view scenes; once the save backend, both data
// models and the "Menu" sound bank are ready it binds the presenter and opens
// the fade.
#pragma once

#include <memory>
#include <vector>

#include "common/game_scenes.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/color.h"
#include "foundation/ui/ui_process_manager.h"
#include "menus/home/home_base_ui_data_model.h"
#include "menus/home/home_collection_views.h"
#include "menus/home/home_ui_presenter.h"
#include "menus/widgets/status_bar_ui_data_model.h"

class HomeUIManager : public engine::Component {
public:
    using ViewList = HomeViewList;

    // The eleven view scenes, in load order.
    static const std::vector<GameScenes>& AdditiveUIViewScenes();
    // Changes to the home screen; the fade opens when the manager is ready.
    static void LoadScene(float duration, engine::Color fadeColor);

    void Start() override;
    void Serialize(engine::Archive& ar) {
        ar("_presenter", _presenter);
        ar("_fitAlbumData", _fitAlbumData);
    }

    const ViewList& viewList() const { return _viewList; }
    HomeBaseUIDataModel* homeDataModel() const { return _homeDataModel.Get(); }
    StatusBarUIDataModel* statusDataModel() const { return _statusDataModel.get(); }
    HomeUIPresenter* presenter() const { return _presenter.Get(); }
    bool entered() const { return _entered; }

    engine::Ref<HomeUIPresenter> _presenter;
    engine::Ref<FitAlbumImageData> _fitAlbumData;

private:
    void OnScenesLoaded();
    void OnBackendReady();
    void Entry();

    ViewList _viewList;
    engine::Ref<HomeBaseUIDataModel> _homeDataModel;
    std::unique_ptr<StatusBarUIDataModel> _statusDataModel;
    // Slot 0: both data models ready; slot 1: the "Menu" bank ready.
    UIProcessManager<bool> _onInitializeC{2};
    bool _entered = false;
};
