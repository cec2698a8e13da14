// The front menu (scene "FrontMenu"): the home/return, map and equip buttons.
// Always shown; each screen's presenter asks which buttons show and decides
// what a press does.
#pragma once

#include "common/front_menu_disp_status.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"
#include "menus/widgets/menu_bar_button_state.h"
#include "menus/widgets/menu_widgets.h"

// View of the front menu's buttons, holding one visibility state per button and no decision about
// presses. The scene fills the references through Serialize, and OnCreate then builds the states
// from the animators.
class FrontMenuUIView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    using ButtonState = MenuBarButtonState;
    enum class Kind : int { Unknown = 0, Map = 1, EquipButton = 2, Home = 3, Return = 4 };
    using DispStatus = FrontMenuDispStatus;

    // Replaces the default states, which have no animator, so a SetStatus made earlier would reach
    // no animation.
    void OnCreate() override;

    // The home/return button shows for either flag, with the return picture (1)
    // for dispReturnButton.
    void SetStatus(const DispStatus& dispStatus);
    // Emits for the one shared button whichever picture it shows; the subscriber has to know
    // whether a press means home or return.
    engine::rx::Observable<engine::rx::Unit> onPressHomeButton() const;
    // The same stream as onPressHomeButton.
    engine::rx::Observable<engine::rx::Unit> onPressReturnButton() const { return onPressHomeButton(); }
    engine::rx::Observable<engine::rx::Unit> onPressMapButton() const;
    engine::rx::Observable<engine::rx::Unit> onPressEquipButton() const;

    // Entry information is ignored, since visibility comes from SetStatus alone.
    void Entry(const std::any& entryInfo) override;
    void Exit() override;
    // Does nothing when the scene has no canvas assigned.
    void SetCamera(const CameraAsUICamera* camera) override;
    // Emits once for each subscriber at once, whether or not Entry has been called.
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;

    // Read-only access to the states last requested, which change before the animation has caught
    // up.
    const ButtonState& homeButtonState() const { return _homeButtonState; }
    const ButtonState& mapButtonState() const { return _mapButtonState; }
    const ButtonState& equipButtonState() const { return _equipButtonState; }

    // The strings are the keys the scene data is read by, so renaming one breaks its reference.
    void Serialize(engine::Archive& ar) {
        ar("_mapButtonAnimator", _mapButtonAnimator);
        ar("_equipButtonAnimator", _equipButtonAnimator);
        ar("_homeButtonAnimator", _homeButtonAnimator);
        ar("_homeButton", _homeButton);
        ar("_mapButton", _mapButton);
        ar("_equipButton", _equipButton);
        ar("_canvas", _canvas);
    }

    engine::Ref<engine::Animator> _mapButtonAnimator;
    engine::Ref<engine::Animator> _equipButtonAnimator;
    engine::Ref<engine::Animator> _homeButtonAnimator;
    // The picture switcher also owns the home button, so clicks are reached through it.
    engine::Ref<ChangeImageController> _homeButton;
    engine::Ref<engine::ui::Button> _mapButton;
    engine::Ref<engine::ui::Button> _equipButton;
    engine::Ref<engine::ui::Canvas> _canvas;

private:
    ButtonState _homeButtonState;
    ButtonState _mapButtonState;
    ButtonState _equipButtonState;
};
