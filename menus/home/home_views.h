// The home screen's base page and its small content pages: configuration
// (user id, data reset), talk and the toy link. Views show and report; the
// presenter decides what a press does.
#pragma once

#include "engine/anim/animator.h"
#include "engine/rx/subject.h"
#include "engine/ui/text.h"
#include "menus/home/home_page_view.h"
#include "menus/home/home_records.h"
#include "menus/widgets/menu_widgets.h"

// Base page of the home screen. Its buttons come out as streams, and its two counts are totals
// that the presenter works out and pushes in.
class HomeBaseUIView : public HomePageView {
public:
    void Entry(const std::any& entryInfo) override;
    // The animation state machine's bool "IconVisible".
    void SetIconVisible(bool visible);
    void SetCountMission(int count);
    void SetCountCollection(int count);
    // These streams carry no page data; HomeUIPresenter picks the page and its entry info for
    // each.
    engine::rx::Observable<engine::rx::Unit> openMissionMenu() const { return Press(_missionButton); }
    engine::rx::Observable<engine::rx::Unit> openCollectionMenu() const { return Press(_collectionButton); }
    engine::rx::Observable<engine::rx::Unit> openConfigMenu() const { return Press(_configButton); }
    engine::rx::Observable<engine::rx::Unit> openTalkMenu() const { return Press(_talkButton); }
    // The presenter answers this one with the toy page.
    engine::rx::Observable<engine::rx::Unit> openRendouMenu() const { return Press(_rendouButton); }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_missionButton", _missionButton);
        ar("_collectionButton", _collectionButton);
        ar("_configButton", _configButton);
        ar("_talkButton", _talkButton);
        ar("_rendouButton", _rendouButton);
        ar("_animator", _animator);
    }

    engine::Ref<NoticeBadgeButton> _missionButton;
    engine::Ref<NoticeBadgeButton> _collectionButton;
    engine::Ref<NoticeBadgeButton> _configButton;
    engine::Ref<NoticeBadgeButton> _talkButton;
    engine::Ref<NoticeBadgeButton> _rendouButton;
    // Without an animator SetIconVisible does nothing, so the page still works but its icons do
    // not react.
    engine::Ref<engine::Animator> _animator;

private:
    static engine::rx::Observable<engine::rx::Unit> Press(const engine::Ref<NoticeBadgeButton>& b);
};

// Shows the user id and takes the reset request. Nothing is deleted here: the view locks its
// button, swaps the text and raises onReset, and HomeUIPresenter::OnReset removes the save data.
class HomeConfigContentsUIView : public HomePageView {
public:
    using EntryInfo = ConfigEntryInfo;
    // {0} is replaced by the user id, which lands on the line below the label.
    static constexpr const char* USER_ID_FORMAT = "ユーザーID\n{0}";
    // Takes the place of the user id in the same text field, asking the user to restart the app.
    static constexpr const char* RESTART_TEXT = "アプリを再起動してください";

    void OnCreate() override;
    // entryInfo: a ConfigEntryInfo.
    void Entry(const std::any& entryInfo) override;
    // Disables the reset button, asks for a restart, then reports on onReset.
    void ResetUser();
    // Raised at the end of ResetUser, not by the raw click, so a press ignored there is not
    // reported.
    engine::rx::Observable<engine::rx::Unit> onReset() const { return _onReset.AsObservable(); }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_recreateUser", _recreateUser);
        ar("_text", _text);
    }

    engine::Ref<engine::ui::Button> _recreateUser;
    engine::Ref<engine::ui::Text> _text;

private:
    engine::rx::Subject<engine::rx::Unit> _onReset;
};

// A page the user can leave only after its animation has played; the presenter then closes it
// through ExitFillPage.
class HomeTalkContentsUIView : public HomePageView {
public:
    void OnCreate() override;
    // Reports on onClose only once the talk animation (layer 0) has ended.
    void PressCloseButton();
    engine::rx::Observable<engine::rx::Unit> onClose() const { return _onClose.AsObservable(); }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_animator", _animator);
        ar("_closeButton", _closeButton);
    }

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Button> _closeButton;

private:
    // A subject of its own, since the button's raw clicks would include the presses that
    // PressCloseButton drops.
    engine::rx::Subject<engine::rx::Unit> _onClose;
};

// Link page to the toy screen. It needs no OnCreate or subject because both buttons are reported
// unfiltered: the presenter leaves for ToyUIManager on onPlay and returns to the base page on
// onReturn.
class HomeToyContentsUIView : public HomePageView {
public:
    engine::rx::Observable<engine::rx::Unit> onPlay() const { return Clicks(_playButton.Get()); }
    engine::rx::Observable<engine::rx::Unit> onReturn() const { return Clicks(_returnButton.Get()); }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_playButton", _playButton);
        ar("_returnButton", _returnButton);
    }

    engine::Ref<engine::ui::Button> _playButton;
    engine::Ref<engine::ui::Button> _returnButton;
};
