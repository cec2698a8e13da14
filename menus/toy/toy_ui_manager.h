// The toy screen: its scene entry, its (empty) data model and its presenter.
// The screen opens on its base page with no page entered; the front bar's home
// button leads home, and nothing else is wired.
#pragma once

#include <memory>
#include <vector>

#include "common/game_scenes.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "foundation/ui/next_tap_ui_view.h"
#include "foundation/ui/ui_process_manager.h"
#include "menus/toy/toy_views.h"
#include "menus/widgets/front_menu_ui_view.h"
#include "menus/widgets/status_bar_ui_data_model.h"
#include "menus/widgets/status_bar_ui_view.h"

class IToyBaseUIDataModel {
public:
    virtual ~IToyBaseUIDataModel() = default;
    virtual void Initialize() = 0;
    virtual engine::rx::Observable<bool> onInitialize() const = 0;
};

class ToyBaseUIDataModel : public engine::Component, public IToyBaseUIDataModel {
public:
    void Initialize() override;
    engine::rx::Observable<bool> onInitialize() const override;
    void Serialize(engine::Archive&) {}

private:
    engine::rx::Subject<bool> _onInitialize;
    bool _initialized = false;
};

struct ToyViewList {
    engine::Ref<ToyBaseUIView> baseView;
    engine::Ref<ToyQRContentsResultUIView> qrResultView;
    engine::Ref<ToyButtonContentsUIView> buttonView;
    engine::Ref<ToyButtonContentsConfirmUIView> buttonConfirmView;
    engine::Ref<ToyMiniGameContentsUIView> miniGameView;
    engine::Ref<NextTapUIView> nextTapView;
    engine::Ref<FrontMenuUIView> frontView;
    engine::Ref<StatusBarUIView> statusBarView;

    static ToyViewList FromLoadedScenes();
};

class ToyUIPresenter : public engine::Component {
public:
    // The front bar shows the home button and leads home; the status bar follows
    // `statusDataModel`. No page is wired.
    void Bind(const ToyViewList& viewList, IToyBaseUIDataModel* dataModel, IStatusBarUIDataModel* statusDataModel);
    // The front bar's home button: home, as on every screen.
    void OnPressHome();
    // Leaves a page for the base page, the front bar back to the home button.
    void ReturnTopPage(ISimpleAdditiveUISceneState& page);
    void Serialize(engine::Archive&) {}

private:
    static FrontMenuUIView::DispStatus FrontStatus();

    ToyViewList _viewList;
    IToyBaseUIDataModel* _dataModel = nullptr;
};

class ToyUIManager : public engine::Component {
public:
    using ViewList = ToyViewList;

    static const std::vector<GameScenes>& AdditiveUIViewScenes();
    static void LoadScene(float duration);

    void Start() override;
    void Serialize(engine::Archive& ar) { ar("_presenter", _presenter); }

    const ViewList& viewList() const { return _viewList; }
    ToyUIPresenter* presenter() const { return _presenter.Get(); }
    IStatusBarUIDataModel* statusDataModel() const { return _statusDataModel.get(); }
    bool entered() const { return _entered; }

    engine::Ref<ToyUIPresenter> _presenter;

private:
    void OnScenesLoaded();
    void Entry();

    ViewList _viewList;
    engine::Ref<ToyBaseUIDataModel> _dataModel;
    std::unique_ptr<StatusBarUIDataModel> _statusDataModel;
    // Slot 0: models and views ready; slot 1: sound bank loaded.
    UIProcessManager<bool> _onInitializeC{2};
    bool _entered = false;
};
