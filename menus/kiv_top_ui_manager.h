// The KIV top's scene entry: loads the main scene with its six view scenes,
// waits for the views, the save backend, the data model (with one episode model
// per game button) and the "Stage_Common" sound bank, then binds the presenter
// and opens the fade.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/color.h"
#include "common/game_scenes.h"
#include "foundation/ui/ui_process_manager.h"
#include "menus/kiv_top/kiv_top_base_ui_data_model.h"
#include "menus/kiv_top/kiv_top_ui_presenter.h"
#include "menus/kiv_top/kiv_top_view_list.h"

class KIV_TopUIManager : public engine::Component {
public:
    using ViewList = KIV_TopViewList;

    // The six view scenes, in load order.
    static const std::vector<GameScenes>& AdditiveUIViewScenes();

    // Changes to the KIV top with its views; the fade opens when the manager calls
    // SceneLoader::Open.
    static void LoadScene(float duration, engine::Color fadeColor);

    void Start() override;
    void Serialize(engine::Archive& ar) {
        ar("_dataModel", _dataModel);
        ar("_presenter", _presenter);
    }

    const ViewList& viewList() const { return _viewList; }
    // Both start-up slots are filled and the presenter is bound.
    bool entered() const { return _entered; }

    engine::Ref<KIV_TopBaseUIDataModel> _dataModel;
    engine::Ref<KIV_TopUIPresenter> _presenter;

private:
    void OnScenesLoaded();
    void OnInitializeModel();
    void Entry();

    ViewList _viewList;
    // Slot 0: data model and episode models ready; slot 1: sound bank ready.
    UIProcessManager<bool> _onInitializeC{2};
    bool _entered = false;
};
