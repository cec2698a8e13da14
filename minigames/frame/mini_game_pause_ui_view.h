// The minigames' two-page pause screen: page 0 closes (button or back key) or
// asks to quit; page 1 quits to the KIV top (yes) or goes back to page 0 (no or
// back key). While shown it closes the touch gate and switches multi-touch off.
#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subscription.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "foundation/input/touch_input.h"
#include "foundation/ui/additive_ui_scene_default_anm.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"

class MiniGamePauseUIView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    struct EntryInfo {
        explicit EntryInfo(TouchInput* touchInput_) : touchInput(touchInput_) {}
        TouchInput* touchInput = nullptr;
    };

    static constexpr int BUTTON_MAX_NUM_PER_CONTENT = 2;
    static constexpr const char* PAGE_TRIGGER = "content_1";

    void OnCreate() override;
    void Start() override;
    void Serialize(engine::Archive& ar) {
        ar("_canvas", _canvas);
        ar("_buttonClose", _buttonClose);
        ar("_buttonAbort", _buttonAbort);
        ar("_buttonYes", _buttonYes);
        ar("_buttonNo", _buttonNo);
        ar("_animator", _animator);
    }

    // Takes a MiniGamePauseUIView::EntryInfo.
    void Entry(const std::any& entryInfo) override;
    void Exit() override;
    void SetCamera(const CameraAsUICamera* camera) override;
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;

    // The page shown (0 or 1); -1 while hidden.
    int page() const { return _page; }

    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::Button> _buttonClose;
    engine::Ref<engine::ui::Button> _buttonAbort;
    engine::Ref<engine::ui::Button> _buttonYes;
    engine::Ref<engine::ui::Button> _buttonNo;
    engine::Ref<engine::Animator> _animator;

private:
    void ClearPage();
    void SetContent0Events();
    void SetContent1Events();
    void OnClickButtonClose();
    void OnClickButtonNo();
    void OnExitComplete();
    engine::rx::Observable<engine::rx::Unit> BackKey() const;

    engine::Ref<AdditiveUISceneDefaultAnm> _defaultAnm;
    engine::Ref<TouchInput> _touchInput;
    bool _restoreMultiTouchEnabled = true;
    std::vector<engine::rx::Subscription> _observables;
    int _page = -1;
};
