// The six pages of the KIV top, each the root of its own additive scene: the
// base page (stage buttons, form toggle, manual and information buttons), the
// manual, the information links, the quit page, the agreement page and the
// one-time notice before the limited-fit stage. Views show and report; the
// presenter decides what a press does.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "foundation/ui/additive_ui_scene_default_anm.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"
#include "menus/kiv_top/apple_check_top_game_button_manager.h"
#include "menus/kiv_top/kiv_top_game_button.h"
#include "menus/widgets/menu_widgets.h"

// What every page shares: entry through "On" and exit through "Off" with input
// blocked meanwhile, hidden again after each exit.
class KIV_TopPageView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    void Start() override;

    void Entry(const std::any& entryInfo) override;
    void Exit() override;
    void SetCamera(const CameraAsUICamera* camera) override;
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;
    // Shown and enabled.
    bool isShown() const { return isActiveAndEnabled(); }

    engine::Ref<AdditiveUISceneDefaultAnm> _defaultAnm;
    engine::Ref<engine::ui::Canvas> _canvas;

protected:
    void SerializePage(engine::Archive& ar) {
        ar("_defaultAnm", _defaultAnm);
        ar("_canvas", _canvas);
    }
    AdditiveUISceneDefaultAnm* defaultAnm();
    // Whether the page stays shown at its start (the pages with an `_active` flag).
    virtual bool activeAtStart() const { return false; }
    static engine::rx::Observable<engine::rx::Unit> Clicks(const engine::Ref<engine::ui::Button>& button);
};

class KIV_TopBaseUIView : public KIV_TopPageView {
public:
    // Toggle page triggers: 0 Normal, 1 Macho.
    static constexpr std::array<std::string_view, 2> ANM_PARAM{"Version_haisin_verUP_makoto",
                                                                "Version_haisin_verUP_mukimuki"};
    static constexpr std::string_view ENTRY_TRIGGER = "Version_haisin_verUP";
    static constexpr std::string_view LIMITED_FIT_LAYER = "btn_stage_04";
    static constexpr std::string_view LIMITED_FIT_OFF_STATE = "btn_stage_04_Off";
    static constexpr std::string_view LIMITED_FIT_TRIGGER = "btn_stage_04_Off_to_On";
    static constexpr std::string_view LIMITED_FIT_EVENT = "OnCompleteLimitedFit";

    void OnCreate() override;
    void Entry(const std::any& entryInfo) override;

    // A press on toggle entry pageNo.
    void OnPushButton(int pageNo);
    void OnPushButtonCore(int pageNo);
    // The end of the unlock presentation: releases its input block (once).
    void OnCompleteLimitedFit();

    bool isMukiMukiButton() const;
    KIV_TopGameButtonManager* buttonManager() const { return _buttonManager.Get(); }
    engine::rx::Observable<engine::rx::Unit> onPressManual() const { return Clicks(_manualButton); }
    engine::rx::Observable<engine::rx::Unit> onPressInformation() const { return Clicks(_informationButton); }
    // The unlock presentation holds an input block.
    bool limitedFitBlocking() const { return _limitedFitBlocking; }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_buttons", _buttons);
        ar("_toggleButtons", _toggleButtons);
        ar("_buttonManager", _buttonManager);
        ar("_buttonManager2", _buttonManager2);
        ar("_manualButton", _manualButton);
        ar("_informationButton", _informationButton);
        ar("_miniGameButton", _miniGameButton);
        ar("_normalPomjImage", _normalPomjImage);
        ar("_animator", _animator);
    }

    engine::Ref<ToggleControl> _buttons;
    // The toggle's entries in page order; a click on entry i is OnPushButton(i).
    std::vector<engine::Ref<engine::ui::Button>> _toggleButtons;
    engine::Ref<KIV_TopGameButtonManager> _buttonManager;
    engine::Ref<AppleCheck_TopGameButtonManager> _buttonManager2;
    engine::Ref<engine::ui::Button> _manualButton;
    engine::Ref<engine::ui::Button> _informationButton;
    engine::Ref<engine::ui::Button> _miniGameButton;
    engine::Ref<engine::ui::Image> _normalPomjImage;
    engine::Ref<engine::Animator> _animator;
    bool _active = false;

protected:
    bool activeAtStart() const override { return _active; }

private:
    void StartLimitedFit();
    bool _limitedFitBlocking = false;
};

class KIV_TopContentsConfirmUIView : public KIV_TopPageView {
public:
    static constexpr std::array<std::string_view, 3> ANIM_PARAM_TBL{"Page_1", "Page_2", "Page_3"};

    void OnCreate() override;
    void Entry(const std::any& entryInfo) override;

    // Moves by ofs pages, clamped to the first and last; sets the page's
    // trigger even when the clamp kept the page.
    void ChangePage(int ofs);
    void OnCancel() { _onClose.OnNext(); }
    int pageNo() const { return _pageNo; }
    // +1 next, -1 previous.
    engine::rx::Observable<int> onPageFeed() const { return _onPageFeed.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> onCloseButton() const;

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_closeButton", _closeButton);
        ar("_nextButton", _nextButton);
        ar("_prevButton", _prevButton);
        ar("_animator", _animator);
    }

    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Button> _nextButton;
    engine::Ref<engine::ui::Button> _prevButton;
    engine::Ref<engine::Animator> _animator;
    int _pageNo = 0;

private:
    engine::rx::Subject<engine::rx::Unit> _onClose;
    engine::rx::Subject<int> _onPageFeed;
};

class KIV_TopContentsTermsUIView : public KIV_TopPageView {
public:
    engine::rx::Observable<engine::rx::Unit> onTermsButton() const { return Clicks(_termsButton); }
    engine::rx::Observable<engine::rx::Unit> onPrivacyButton() const { return Clicks(_privacyButton); }
    engine::rx::Observable<engine::rx::Unit> onHealthButton() const { return Clicks(_healthButton); }
    engine::rx::Observable<engine::rx::Unit> onRightsButton() const { return Clicks(_rightsButton); }
    engine::rx::Observable<engine::rx::Unit> onCloseButton() const;
    void OnCancel() { _onClose.OnNext(); }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_termsButton", _termsButton);
        ar("_privacyButton", _privacyButton);
        ar("_healthButton", _healthButton);
        ar("_rightsButton", _rightsButton);
        ar("_closeButton", _closeButton);
    }

    engine::Ref<engine::ui::Button> _termsButton;
    engine::Ref<engine::ui::Button> _privacyButton;
    engine::Ref<engine::ui::Button> _healthButton;
    engine::Ref<engine::ui::Button> _rightsButton;
    engine::Ref<engine::ui::Button> _closeButton;

private:
    engine::rx::Subject<engine::rx::Unit> _onClose;
};

class KIV_TopContentsPauseUIView : public KIV_TopPageView {
public:
    engine::rx::Observable<engine::rx::Unit> onQuitButton() const { return Clicks(_yesButton); }
    engine::rx::Observable<engine::rx::Unit> onCancelButton() const;
    void OnCancel() { _onClose.OnNext(); }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_yesButton", _yesButton);
        ar("_noButton", _noButton);
    }

    engine::Ref<engine::ui::Button> _yesButton;
    engine::Ref<engine::ui::Button> _noButton;

private:
    engine::rx::Subject<engine::rx::Unit> _onClose;
};

class KIV_TopContentsPriorUIView : public KIV_TopPageView {
public:
    void Entry(const std::any& entryInfo) override;
    engine::rx::Observable<engine::rx::Unit> onTermsButton() const { return Clicks(_termsButton); }
    engine::rx::Observable<engine::rx::Unit> onStartButton() const { return Clicks(_startButton); }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_termsButton", _termsButton);
        ar("_startButton", _startButton);
    }

    engine::Ref<engine::ui::Button> _termsButton;
    engine::Ref<engine::ui::Button> _startButton;
    bool _active = false;

protected:
    bool activeAtStart() const override { return _active; }
};

class KIV_TopContentsFitConfirmUIView : public KIV_TopPageView {
public:
    void OnCreate() override;
    // A touch anywhere on the page.
    void OnTouch() { _onClose.OnNext(); }
    engine::rx::Observable<engine::rx::Unit> close() const { return _onClose.AsObservable(); }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_animator", _animator);
        ar("_touchButton", _touchButton);
    }

    engine::Ref<engine::Animator> _animator;
    // The full-page button whose click is the touch.
    engine::Ref<engine::ui::Button> _touchButton;

private:
    engine::rx::Subject<engine::rx::Unit> _onClose;
};
