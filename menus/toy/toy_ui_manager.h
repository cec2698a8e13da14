// The toy screen: its scene entry, its (empty) data model and its presenter.
// The screen opens on its base page with no page entered; its home button
// leads home, and nothing else is wired.
#pragma once

#include <vector>

#include "common/game_scenes.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "foundation/ui/ui_process_manager.h"
#include "menus/toy/toy_views.h"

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

    static ToyViewList FromLoadedScenes();
};

class ToyUIPresenter : public engine::Component {
public:
    void Bind(const ToyViewList& viewList, IToyBaseUIDataModel* dataModel);
    // The front bar's home button: home, as on every screen.
    void OnPressHome();
    // Leaves a page for the base page.
    void ReturnTopPage(ISimpleAdditiveUISceneState& page);
    void Serialize(engine::Archive&) {}

private:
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
    bool entered() const { return _entered; }

    engine::Ref<ToyUIPresenter> _presenter;

private:
    void OnScenesLoaded();
    void Entry();

    ViewList _viewList;
    engine::Ref<ToyBaseUIDataModel> _dataModel;
    // Slot 0: models and views ready; slot 1: sound bank loaded.
    UIProcessManager<bool> _onInitializeC{2};
    bool _entered = false;
};
