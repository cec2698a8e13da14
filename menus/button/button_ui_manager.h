// The button screen: ButtonUIManager is the scene entry (loads the main scene
// with its nine view scenes, waits for the screen's and the status bar's data
// models and the "Menu" bank, then binds the presenter and opens the fade);
// ButtonBaseUIPresenter wires every button of the screen to the data model and
// the views. Changes are queued in the models and written when the player
// leaves through the front bar's return button, for the stage map if the map
// opened the screen, else for home.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/game_scenes.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subscription.h"
#include "foundation/ui/ui_process_manager.h"
#include "menus/button/button_base_ui_data_model.h"
#include "menus/button/button_views.h"
#include "menus/widgets/front_menu_ui_view.h"
#include "menus/widgets/status_bar_ui_data_model.h"
#include "menus/widgets/status_bar_ui_view.h"

struct ButtonViewList {
    engine::Ref<ButtonBaseUIView> buttonBaseView;
    engine::Ref<ButtonContentsChangeConfirmUIView> changeConfirmView;
    engine::Ref<ButtonContentsPowerUpConfirmUIView> powerUpConfirmView;
    engine::Ref<ButtonContentsPowerUpResultUIView> powerUpResultView;
    engine::Ref<ButtonContentsGachaDrawUIView> gachaDrawUIView;
    engine::Ref<ButtonContentsGachaGetItemUIView> gachaGetItemUIView;
    engine::Ref<ButtonContentsGachaResultUIView> gachaResultUIView;
    engine::Ref<FrontMenuUIView> frontView;
    engine::Ref<StatusBarUIView> statusBarView;

    static ButtonViewList FromLoadedScenes();
    bool complete() const;
};

class ButtonBaseUIPresenter : public engine::Component {
public:
    void Bind(const ButtonViewList& viewList, IButtonBaseUIDataModel& buttonDataModel,
              IStatusBarUIDataModel& statusDataModel);
    void DrawGacha(const std::string& gachaId);
    void UpdateButtonBaseViewEntryInfo();
    void UpdateContent();
    void Serialize(engine::Archive&) {}

    const std::string& latestGachaId() const { return _latestGachaId; }
    const ButtonBaseUIView::EntryInfo& buttonBaseViewEntryInfo() const { return _buttonBaseViewEntryInfo; }
    bool leaving() const { return _leaving; }

private:
    void OnPowerUp();
    void OnPressHeaderSlot(int slotNo);
    void Leave();
    void OnCompleteSave(bool ok);

    ButtonViewList _viewList;
    IButtonBaseUIDataModel* _buttonDataModel = nullptr;
    std::string _latestGachaId;
    std::unique_ptr<ButtonContentsGachaDrawSequenceManager> _gachaDrawSequence;
    ButtonBaseUIView::EntryInfo _buttonBaseViewEntryInfo;
    bool _bound = false;
    bool _leaving = false;
};

class ButtonUIManager : public engine::Component {
public:
    using ViewList = ButtonViewList;

    static const std::vector<GameScenes>& AdditiveUIViewScenes();
    static void LoadScene(float duration);

    void Start() override;
    void Serialize(engine::Archive& ar) {
        ar("_model", _model);
        ar("_presenter", _presenter);
    }

    const ViewList& viewList() const { return _viewList; }
    ButtonBaseUIDataModel* model() const { return _model.Get(); }
    ButtonBaseUIPresenter* presenter() const { return _presenter.Get(); }
    StatusBarUIDataModel* statusDataModel() const { return _statusDataModel.get(); }
    bool entered() const { return _entered; }

    engine::Ref<ButtonBaseUIDataModel> _model;
    engine::Ref<ButtonBaseUIPresenter> _presenter;

private:
    void OnScenesLoaded();
    void Entry();

    ViewList _viewList;
    std::unique_ptr<StatusBarUIDataModel> _statusDataModel;
    // Slot 0: both data models initialised; slot 1: the "Menu" bank loaded.
    UIProcessManager<bool> _onInitializeC{2};
    bool _entered = false;
};
