// The toy screen's pages: the base page with its three entries (read a toy's
// code, the buttons that came through it, the minigames), the code-result page
// with its reveals, the toy-button page and its confirm page, the minigame
// page and three plain pages. The count of codes read lives for the process.
#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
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
#include "engine/ui/text.h"
#include "foundation/input/touch_input.h"
#include "menus/map/menu_screen_support.h"

// The entry of the toy-button page, with a badge while new codes are unseen.
class ToyBaseButton : public engine::Component {
public:
    // Reads the static count and flag at the moment of the call. It does not follow later changes,
    // so the owner has to call it again.
    void UpdateContent();
    engine::rx::Observable<engine::rx::Unit> onPress() const { return MenuScreen::Clicks(_button); }
    // Keys and fields are paired by hand, so a new reference needs its own line here to be carried
    // by the archive.
    void Serialize(engine::Archive& ar) {
        ar("_button", _button);
        ar("_newNumText", _newNumText);
        ar("_animator", _animator);
    }
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _newNumText;
    engine::Ref<engine::Animator> _animator;
};

// The root page of the screen. It is a plain component with its own Entry and Exit instead of a
// MenuPageView, and it offers three streams that tell the owner which entry was pressed.
class ToyBaseUIView : public engine::Component {
public:
    void Start() override;
    void Entry(const std::any& entryInfo);
    // Leaves the page active. Within this class only the first Start hides it.
    void Exit() {}
    void SetCamera(const CameraAsUICamera* camera);
    // Refreshes the badge without activating the page, for use when the count or the flag changed
    // while it was showing.
    void UpdateView();
    engine::rx::Observable<engine::rx::Unit> onBootReadQR() const { return MenuScreen::Clicks(_readQRButton); }
    // Goes through the nested ToyBaseButton, which owns the actual button.
    engine::rx::Observable<engine::rx::Unit> onBootButtonRef() const;
    engine::rx::Observable<engine::rx::Unit> onBootMiniGame() const { return MenuScreen::Clicks(_minigameButton); }
    void Serialize(engine::Archive& ar) {
        ar("_readQRButton", _readQRButton);
        ar("_buttonButton", _buttonButton);
        ar("_minigameButton", _minigameButton);
        ar("_animator", _animator);
        ar("_canvas", _canvas);
    }
    engine::Ref<engine::ui::Button> _readQRButton;
    engine::Ref<ToyBaseButton> _buttonButton;
    engine::Ref<engine::ui::Button> _minigameButton;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Canvas> _canvas;

private:
    // Set by the first Start, whether the engine or Entry called it.
    bool _started = false;
};

// One reveal of the code-result page: it plays, waits for a tap unless it
// ends by itself, and reports its exit.
class ToyQRContentsResultGetItem : public engine::Component {
public:
    // Entry leads to Playing. From there a self-closing reveal returns to None at the tap event,
    // while another goes through WaitTap and, after a tap, WaitExit before it returns to None.
    enum class State { None = 0, Playing = 1, WaitTap = 2, WaitExit = 3 };

    void OnCreate() override;
    // Rewinds the animation whenever the object is enabled, even with no Entry before it. In state
    // None the events that follow have no effect.
    void OnEnable() override { Restart(); }
    void Update() override;
    // With closeFinished true the reveal ends at the point where it would otherwise begin to wait
    // for a tap.
    void Entry(bool closeFinished);
    // Signals completion in whatever state it is called, so a direct call also advances the page
    // that listens.
    void Exit();
    // Emits once per finished run and does not complete, so a listener interested in one run takes
    // First and subscribes before Entry.
    engine::rx::Observable<engine::rx::Unit> onCompleteExit() const { return _onCompleteExit.AsObservable(); }
    // Animation events.
    void OnEnableStart() {}
    void OnEnableTapToNext();
    void OnEnableExit();
    State state() const { return _state; }

    void Serialize(engine::Archive& ar) {
        ar("_closeFinished", _closeFinished);
        ar("_text", _text);
        ar("_sprite", _sprite);
        ar("_itemText", _itemText);
        ar("_iconImage", _iconImage);
        ar("_animator", _animator);
        ar("_touchInput", _touchInput);
    }

    // Overwritten by each Entry, so the stored value matters only until then.
    bool _closeFinished = false;
    std::string _text;
    std::string _sprite;
    engine::Ref<engine::ui::Text> _itemText;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::Animator> _animator;
    // May be set through the archive; if it is empty, the first wait for a tap fills it from the
    // foundation system.
    engine::Ref<TouchInput> _touchInput;

private:
    void Restart();
    TouchInput* touchInput();
    // Not archived: a loaded reveal starts in None and waits for Entry.
    State _state = State::None;
    engine::rx::Subject<engine::rx::Unit> _onCompleteExit;
};

// The continue and quit buttons of the code-result page, shown and enabled together. The wanted
// visibility is kept apart from the animator, which cannot take it while inactive.
class ToyQRContentsResultTransitionButton : public engine::Component {
public:
    // Applies the remembered value again, which covers a SetVisible call made while the object was
    // inactive.
    void OnEnable() override { SetVisible(_isVisible); }
    void SetVisible(bool visible);
    bool isVisible() const { return _isVisible; }
    engine::rx::Observable<engine::rx::Unit> onPressContinueButton() const {
        return MenuScreen::Clicks(_continueButton);
    }
    engine::rx::Observable<engine::rx::Unit> onPressQuitButton() const { return MenuScreen::Clicks(_quitButton); }
    void Serialize(engine::Archive& ar) {
        ar("_continueButton", _continueButton);
        ar("_quitButton", _quitButton);
        ar("_animator", _animator);
    }
    engine::Ref<engine::ui::Button> _continueButton;
    engine::Ref<engine::ui::Button> _quitButton;
    engine::Ref<engine::Animator> _animator;

private:
    // False at first, so the buttons start out disabled when the object is enabled.
    bool _isVisible = false;
};

// Counts the codes read and stages the reveals for them. The count and flag are static, so they
// outlast any single page and the other pages can read them without a reference to it.
class ToyQRContentsResultUIView : public MenuPageView {
public:
    // Upper limit of the count, which keeps the displayed number to two digits.
    static constexpr int MaxReadNum = 99;
    // Carries nothing, and Entry ignores its argument: the page depends on the static count alone.
    struct EntryInfo {};

    // The number of reads doubles as the number on the toy-button page, so it has the same limit.
    static int GetButtonNum() { return ReadNum; }
    static bool IsViewed() { return _IsViewed; }
    static void SetIsViewed(bool viewed) { _IsViewed = viewed; }
    // A new process: no code read.
    static void ResetReadNum() {
        // Both values go back together. A flag left set would keep the badge off for the next
        // first code.
        ReadNum = 0;
        _IsViewed = false;
    }

    // Restarts the page animation, since Entry can only do so when the animator is already
    // running.
    void OnEnable() override;
    void Entry(const std::any& entryInfo) override;
    void Exit() override;
    // Emits during Entry from the third read on, when the first reveal will wait for a tap.
    // Subscribe before entering the page, or the signal is missed.
    engine::rx::Observable<engine::rx::Unit> dispNextTap() const { return _dispNextTap.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> onPressContinueButton() const;
    engine::rx::Observable<engine::rx::Unit> onPressQuitButton() const;

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_getItemButton", _getItemButton);
        ar("_getItemOtakara", _getItemOtakara);
        ar("_transitionButton", _transitionButton);
        ar("_timesText", _timesText);
        ar("_animator", _animator);
    }

    engine::Ref<ToyQRContentsResultGetItem> _getItemButton;
    engine::Ref<ToyQRContentsResultGetItem> _getItemOtakara;
    engine::Ref<ToyQRContentsResultTransitionButton> _transitionButton;
    engine::Ref<engine::ui::Text> _timesText;
    engine::Ref<engine::Animator> _animator;

    // Raised by Entry and stays between 0 and MaxReadNum as long as nothing outside writes to it.
    static inline int ReadNum = 0;

private:
    void ResetPageAnim();
    // Raising the count does not touch this flag; it changes only through SetIsViewed and
    // ResetReadNum.
    static inline bool _IsViewed = false;
    engine::rx::Subject<engine::rx::Unit> _dispNextTap;
};

// One slot of the toy-button page. It keeps a copy of its data so that the badge can be replayed
// on enabling and a press can report what was shown.
class ToyButtonItem : public engine::Component {
public:
    // A snapshot with no setters. The viewed flag is the one at construction, so a change to the
    // static flag shows only after new data is given.
    class Data {
    public:
        Data() = default;
        Data(std::string id, int num, bool isViewed);
        const std::string& id() const { return _id; }
        int num() const { return _num; }
        const std::string& numText() const { return _numText; }
        bool isViewed() const { return _isViewed; }

    private:
        std::string _id;
        int _num = 0;
        std::string _numText;
        bool _isViewed = false;
    };

    void OnEnable() override { PlayAnim(); }
    void UpdateContent(const Data& data);
    // Does nothing until data has been set, so an empty slot can be enabled.
    void PlayAnim();
    void SetVisible(bool visible);
    void SetInteractable(bool interactable);
    // Empty until the first UpdateContent. Hiding the slot does not clear it.
    const std::optional<Data>& data() const { return _data; }
    engine::rx::Observable<engine::rx::Unit> onPress() const { return MenuScreen::Clicks(_button); }

    void Serialize(engine::Archive& ar) {
        ar("_root", _root);
        ar("_animator", _animator);
        ar("_button", _button);
        ar("_numText", _numText);
    }
    // The object that SetVisible switches, which may be a different one from the component's own.
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _numText;

private:
    std::optional<Data> _data;
};

// Turns clicks on its slots into one stream of data records, and refills the slots from the static
// count.
class ToyButtonUIView : public engine::Component {
public:
    void OnCreate() override;
    // Safe to repeat: it touches the slots only, while the click subscriptions are made once in
    // OnCreate.
    void Initialize();
    void OnPressButton(const ToyButtonItem& item);
    engine::rx::Observable<ToyButtonItem::Data> onPress() const { return _onPressButton.AsObservable(); }
    void Serialize(engine::Archive& ar) { ar("_buttons", _buttons); }
    // The first entry is the one that gets filled. If it is null, the page shows no button even
    // when later entries exist.
    std::vector<engine::Ref<ToyButtonItem>> _buttons;

private:
    engine::rx::Subject<ToyButtonItem::Data> _onPressButton;
};

class ToyButtonContentsUIView : public MenuPageView {
public:
    void Entry(const std::any& entryInfo) override;
    void Exit() override;
    // Marks the codes as viewed and redraws while the page stays open, whereas Exit marks them
    // without a redraw.
    void UpdateState();
    engine::rx::Observable<ToyButtonItem::Data> onPressButton() const;
    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_buttonView", _buttonView);
    }
    engine::Ref<ToyButtonUIView> _buttonView;
};

class ToyButtonContentsConfirmUIView : public MenuPageView {
public:
    // The payload for Entry. It must be stored in the any as exactly this type, or the text is not
    // updated.
    struct EntryInfo {
        // Shown as it is, so it must already be formatted, as Data::numText is.
        std::string numText;
    };
    void Entry(const std::any& entryInfo) override;
    engine::rx::Observable<engine::rx::Unit> onPressCloseButton() const { return MenuScreen::Clicks(_closeButton); }
    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_closeButton", _closeButton);
        ar("_numText", _numText);
    }
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Text> _numText;
};

// Offers one click stream per minigame and starts none itself; the choice of what to open lies
// with the subscriber.
class ToyMiniGameContentsUIView : public MenuPageView {
public:
    engine::rx::Observable<engine::rx::Unit> onBootAhogeMinigame() const {
        return MenuScreen::Clicks(_bootAhogeMinigameButton);
    }
    engine::rx::Observable<engine::rx::Unit> onBootJumpMinigame() const {
        return MenuScreen::Clicks(_bootJumpMInigameButton);
    }
    engine::rx::Observable<engine::rx::Unit> onBootKematomeMiniGame() const {
        return MenuScreen::Clicks(_bootKematomeMinigameButton);
    }
    engine::rx::Observable<engine::rx::Unit> onBootRocketMiniGame() const {
        return MenuScreen::Clicks(_bootRocketMinigameButton);
    }
    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_bootAhogeMinigameButton", _bootAhogeMinigameButton);
        ar("_bootJumpMInigameButton", _bootJumpMInigameButton);
        ar("_bootKematomeMinigameButton", _bootKematomeMinigameButton);
        ar("_bootRocketMinigameButton", _bootRocketMinigameButton);
    }
    engine::Ref<engine::ui::Button> _bootAhogeMinigameButton;
    engine::Ref<engine::ui::Button> _bootJumpMInigameButton;
    engine::Ref<engine::ui::Button> _bootKematomeMinigameButton;
    engine::Ref<engine::ui::Button> _bootRocketMinigameButton;
};

// The plain pages: shown and hidden, nothing more.
class ToyMiniGameContentsConfirmUIView : public MenuPageView {
public:
    void Serialize(engine::Archive& ar) { SerializePage(ar); }
};
class ToyQRContentsConfirmUIView : public MenuPageView {
public:
    void Serialize(engine::Archive& ar) { SerializePage(ar); }
};
class ToyQRContentsFailUIView : public MenuPageView {
public:
    void Serialize(engine::Archive& ar) { SerializePage(ar); }
};

// Pictures of the toy's buttons by item id.
class ToyButtonIconProvider : public engine::Component {
public:
    // Callers pass these values as int, so the numbers are part of the interface of GetSprite.
    enum class Type { Icon = 0, Image = 1 };
    // One row of the table. An empty id keeps the row out of the dictionary.
    struct Sprites {
        std::string _id;
        std::string _icon;
        std::string _image;
        void Serialize(engine::Archive& ar) {
            ar("_id", _id);
            ar("_icon", _icon);
            ar("_image", _image);
        }
    };
    void OnCreate() override;
    // None for an unknown id or another type.
    static std::optional<std::string> GetSprite(const std::string& itemId, int type);
    // After this GetSprite finds nothing until another provider runs OnCreate; providers already
    // created do not refill the dictionary.
    static void ResetShared() { _dataDict.reset(); }
    void Serialize(engine::Archive& ar) { ar("_sprites", _sprites); }
    std::vector<Sprites> _sprites;

private:
    // Unset means not built yet, which is different from built but empty: only the unset state
    // lets OnCreate fill it.
    static inline std::optional<std::map<std::string, Sprites>> _dataDict;
};
