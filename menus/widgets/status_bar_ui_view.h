// The status bar (scene "StatusBar"): both currency counts, rank, experience
// numbers and bar, the star total and the get-new-map button. Always shown;
// the screen's presenter asks for the button and decides what a press does.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"
#include "menus/widgets/menu_bar_button_state.h"
#include "menus/widgets/status_bar_ui_data_model.h"

class StatusBarUIView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    using ButtonState = MenuBarButtonState;
    enum class Kind : int { Unknown = 0, GetNewMapButton = 1, StatusBar = 2 };
    struct DispStatus {
        bool dispGetNewMapButton = false;
        bool dispStatusBar = false;
    };

    // "{0:#,0}": grouped by thousands, at least one digit.
    static std::string FormatCount(int count);

    void OnCreate() override;

    // Follows the model's numbers for the view's lifetime once it has initialised.
    void SetDataModel(IStatusBarUIDataModel& dataModel);
    void SetStatus(const DispStatus& dispStatus);
    engine::rx::Observable<engine::rx::Unit> onPressGetNewMapButton() const;

    void Entry(const std::any& entryInfo) override;
    void Exit() override;
    void SetCamera(const CameraAsUICamera* camera) override;
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;

    const ButtonState& getNewMapButtonState() const { return _getNewMapButtonState; }

    void Serialize(engine::Archive& ar) {
        ar("_getNewMapAnimator", _getNewMapAnimator);
        ar("_getNewMapButton", _getNewMapButton);
        ar("_levelText", _levelText);
        ar("_curExpText", _curExpText);
        ar("_nextLevelUpExpText", _nextLevelUpExpText);
        ar("_kaneeText", _kaneeText);
        ar("_kedamaitoText", _kedamaitoText);
        ar("_starText", _starText);
        ar("_expBar", _expBar);
        ar("_canvas", _canvas);
    }

    engine::Ref<engine::Animator> _getNewMapAnimator;
    engine::Ref<engine::ui::Button> _getNewMapButton;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Text> _curExpText;
    engine::Ref<engine::ui::Text> _nextLevelUpExpText;
    engine::Ref<engine::ui::Text> _kaneeText;
    engine::Ref<engine::ui::Text> _kedamaitoText;
    engine::Ref<engine::ui::Text> _starText;
    engine::Ref<engine::ui::Image> _expBar;
    engine::Ref<engine::ui::Canvas> _canvas;

private:
    void Follow(IStatusBarUIDataModel& dataModel);
    // curExp / nextExp clamped to [0, 1]; a next of 0 keeps the fill.
    void UpdateExpBar();

    ButtonState _getNewMapButtonState;
    int _curExp = 0;
    int _nextLevelExp = 0;
};
