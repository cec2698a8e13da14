/*
 * Runs the pages of the toy screen on top of two process-wide values, the read count and the
 * viewed flag. Entering the code-result page raises the count, then plays one or two reveals whose
 * completion signals lead to the continue and quit buttons. The base page and the toy-button page
 * read both values to choose the badge and the number shown, and leaving or updating the
 * toy-button page sets the flag. Animation events and taps drive a reveal, so its steps depend on
 * the order in which they arrive.
 */
#include "menus/toy/toy_views.h"

#include "engine/anim/animation_events.h"
#include "engine/core/world.h"
#include "engine/rx/sources.h"
#include "foundation/input/touch_input.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/ui/ui_utility.h"

using engine::rx::Unit;

namespace {

bool Running(engine::Animator* a) { return a != nullptr && a->isActiveAndEnabled(); }

// Replaces the first "{0}" only, so "{0}回目" with 2 gives "2回目". A pattern without the mark comes
// back unchanged.
std::string Format(std::string pattern, int value) {
    const std::size_t at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, std::to_string(value));
    return pattern;
}

}  // namespace

// ---- base page

void ToyBaseButton::UpdateContent() {
    // The badge is on only while the count is above zero and the flag is unset: count 1, not
    // viewed gives badge_On, and count 0 gives badge_Off whatever the flag says.
    engine::Animator* a = _animator.Get();
    if (a == nullptr) return;
    const bool on = ToyQRContentsResultUIView::GetButtonNum() > 0 && !ToyQRContentsResultUIView::IsViewed();
    const char* name = on ? "badge_On" : "badge_Off";
    a->SetTrigger(name);
    a->Play(name, 0, 0.0f);
}

// Hides the page once. The guard makes a second call harmless to a page that has been shown since.
void ToyBaseUIView::Start() {
    if (_started) return;
    _started = true;
    gameObject().SetActive(false);
}

void ToyBaseUIView::Entry(const std::any&) {
    // Start has to run before the activation below. If it came later, it would hide the page that
    // was just shown.
    if (!_started) Start();
    gameObject().SetActive(true);
    // The badge is played without asking whether its animator runs, so the page is activated
    // first.
    UpdateView();
}

void ToyBaseUIView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = _canvas.Get()) UIUtility::SetCanvasCamera(*canvas, camera);
}

void ToyBaseUIView::UpdateView() {
    if (ToyBaseButton* b = _buttonButton.Get()) b->UpdateContent();
}

engine::rx::Observable<Unit> ToyBaseUIView::onBootButtonRef() const {
    const ToyBaseButton* b = _buttonButton.Get();
    // Without a button the stream neither emits nor completes, so callers can subscribe without a
    // null check.
    return b != nullptr ? b->onPress() : engine::rx::Never<Unit>();
}

// ---- item reveal

void ToyQRContentsResultGetItem::OnCreate() {
    // The names must match the events in the animation clips, because the reveal moves on through
    // these callbacks.
    engine::AnimationEvents& events = engine::AnimationEvents::Of(gameObject());
    events.Bind("OnEnableStart", this, [this]() { OnEnableStart(); });
    events.Bind("OnEnableTapToNext", this, [this]() { OnEnableTapToNext(); });
    events.Bind("OnEnableExit", this, [this]() { OnEnableExit(); });
}

// Rewinds the animation only. The state is left alone, since OnEnable also calls this.
void ToyQRContentsResultGetItem::Restart() {
    engine::Animator* a = _animator.Get();
    if (a == nullptr) return;
    a->SetInteger("Idle", 0);
    a->SetBool("Retry_on", false);
    a->Play("On", 0, 0.0f);
}

void ToyQRContentsResultGetItem::Entry(bool closeFinished) {
    _closeFinished = closeFinished;
    // When the animator is not running yet, the rewind is left to OnEnable.
    if (Running(_animator.Get())) Restart();
    _state = State::Playing;
}

void ToyQRContentsResultGetItem::OnEnableTapToNext() {
    // A repeated or late event finds another state and is dropped, so one run cannot finish twice
    // through it.
    if (_state != State::Playing) return;
    if (_closeFinished) {
        Exit();
    } else {
        _state = State::WaitTap;
    }
}

void ToyQRContentsResultGetItem::OnEnableExit() {
    // The event counts only after a tap. A reveal that closed by itself is already in None and
    // ignores it.
    if (_state == State::WaitExit) Exit();
}

// Looks the input up on first use and keeps it. While the foundation system is absent the result
// is null, and Update simply tries again on a later frame.
TouchInput* ToyQRContentsResultGetItem::touchInput() {
    if (!_touchInput) {
        FoundationSystem* root = FoundationSystem::Instance();
        _touchInput = engine::Ref<TouchInput>(root != nullptr ? root->touchInput() : nullptr);
    }
    return _touchInput.Get();
}

void ToyQRContentsResultGetItem::Update() {
    if (_state != State::WaitTap) return;
    TouchInput* input = touchInput();
    if (input == nullptr || !input->isAnyTrg()) return;
    if (engine::Animator* a = _animator.Get()) a->SetInteger("Idle", 1);
    // The tap does not finish the reveal. Completion waits for the OnEnableExit event, and leaving
    // WaitTap keeps further taps from counting.
    _state = State::WaitExit;
}

void ToyQRContentsResultGetItem::Exit() {
    if (engine::Animator* a = _animator.Get()) a->SetInteger("Idle", 3);
    // Observers run before the state is cleared, so they must not restart this same item: its
    // Playing state would be overwritten by None.
    _onCompleteExit.OnNext();
    _state = State::None;
}

// ---- transition buttons

void ToyQRContentsResultTransitionButton::SetVisible(bool visible) {
    // Remembered even when the animator is not running, so that OnEnable can apply it later.
    _isVisible = visible;
    engine::Animator* a = _animator.Get();
    if (Running(a)) a->SetBool("On", visible);
    if (engine::ui::Button* b = _continueButton.Get()) b->SetInteractable(visible);
    if (engine::ui::Button* b = _quitButton.Get()) b->SetInteractable(visible);
}

// ---- code-result page

void ToyQRContentsResultUIView::ResetPageAnim() {
    engine::Animator* a = _animator.Get();
    if (!Running(a)) return;
    a->SetBool("PAGE_11", false);
    a->Play("On", 0, 0.0f);
}

void ToyQRContentsResultUIView::OnEnable() { ResetPageAnim(); }

void ToyQRContentsResultUIView::Entry(const std::any&) {
    Show();
    // The count stops at MaxReadNum: 98 becomes 99, and 99 stays 99.
    if (ReadNum <= MaxReadNum - 1) ++ReadNum;
    if (engine::ui::Text* t = _timesText.Get())
        t->SetText(ReadNum < 2 ? std::string("NEW") : Format("{0}回目", ReadNum));
    ToyQRContentsResultGetItem* button = _getItemButton.Get();
    ToyQRContentsResultGetItem* otakara = _getItemOtakara.Get();
    ToyQRContentsResultTransitionButton* transition = _transitionButton.Get();
    auto showButtons = [transition](Unit) {
        if (transition != nullptr) transition->SetVisible(true);
    };
    if (button != nullptr) {
        // The first and second reads show a single reveal that closes by itself. From the third
        // on, the first reveal waits for a tap and the second one follows it.
        if (ReadNum <= 2) {
            // Subscribed before Entry so that the completion cannot be missed. First ends the
            // subscription after one signal, which keeps a later visit from triggering it again.
            button->onCompleteExit().First().Subscribe(showButtons).AddTo(disposables());
            button->Entry(true);
        } else {
            button->onCompleteExit()
                .First()
                .Subscribe([this, otakara, showButtons](Unit) {
                    if (engine::Animator* a = _animator.Get()) a->SetBool("PAGE_11", true);
                    // Without a second reveal the chain ends here and the transition buttons are
                    // not shown by it.
                    if (otakara == nullptr) return;
                    otakara->onCompleteExit().First().Subscribe(showButtons).AddTo(disposables());
                    otakara->Entry(true);
                })
                .AddTo(disposables());
            button->Entry(false);
            _dispNextTap.OnNext();
        }
    }
    ResetPageAnim();
}

void ToyQRContentsResultUIView::Exit() {
    // Input stays blocked until the exit completes. The canvas is looked up again in the callback
    // because it may be gone by then.
    if (InputBlockCanvas::IsAlive()) InputBlockCanvas::Instance()->Block();
    onExitComplete()
        .First()
        .Subscribe([](Unit) {
            if (InputBlockCanvas::IsAlive()) InputBlockCanvas::Instance()->Pass();
        })
        .AddTo(disposables());
    // Called after subscribing, so that an exit which completes at once still lifts the block.
    MenuPageView::Exit();
    // Hidden again so that the next visit starts without the buttons until its last reveal ends.
    if (ToyQRContentsResultTransitionButton* t = _transitionButton.Get()) t->SetVisible(false);
}

engine::rx::Observable<Unit> ToyQRContentsResultUIView::onPressContinueButton() const {
    const ToyQRContentsResultTransitionButton* t = _transitionButton.Get();
    return t != nullptr ? t->onPressContinueButton() : engine::rx::Never<Unit>();
}

engine::rx::Observable<Unit> ToyQRContentsResultUIView::onPressQuitButton() const {
    const ToyQRContentsResultTransitionButton* t = _transitionButton.Get();
    return t != nullptr ? t->onPressQuitButton() : engine::rx::Never<Unit>();
}

// ---- toy-button page

ToyButtonItem::Data::Data(std::string id, int num, bool isViewed)
    : _id(std::move(id)), _num(num), _numText(Format("<size=70%>×</size>{0}", num)), _isViewed(isViewed) {}

void ToyButtonItem::UpdateContent(const Data& data) {
    // Stored before PlayAnim, which reads it. If the animator is not running, OnEnable plays the
    // badge from this copy.
    _data = data;
    if (engine::ui::Text* t = _numText.Get()) t->SetText(data.numText());
    if (Running(_animator.Get())) PlayAnim();
}

void ToyButtonItem::PlayAnim() {
    engine::Animator* a = _animator.Get();
    if (_data && a != nullptr) a->SetBool("badge_on", !_data->isViewed());
}

void ToyButtonItem::SetVisible(bool visible) {
    if (engine::GameObject* root = _root.Get()) root->SetActive(visible);
}

void ToyButtonItem::SetInteractable(bool interactable) {
    if (engine::ui::Button* b = _button.Get()) b->SetInteractable(interactable);
}

void ToyButtonUIView::OnCreate() {
    for (const engine::Ref<ToyButtonItem>& ref : _buttons) {
        ToyButtonItem* item = ref.Get();
        if (item == nullptr) continue;
        // The handler holds plain pointers to the view and the item. The subscription is tied to
        // this view's disposables, and the item has to live as long.
        item->onPress().Subscribe([this, item](Unit) { OnPressButton(*item); }).AddTo(disposables());
    }
}

// Clears all slots and then fills the first one alone, so repeated calls leave nothing behind from
// an earlier count. With a count of zero the slots stay hidden.
void ToyButtonUIView::Initialize() {
    for (const engine::Ref<ToyButtonItem>& ref : _buttons) {
        if (ToyButtonItem* item = ref.Get()) {
            item->SetVisible(false);
            item->SetInteractable(false);
        }
    }
    const int num = ToyQRContentsResultUIView::GetButtonNum();
    if (num <= 0 || _buttons.empty() || _buttons.front().Get() == nullptr) return;
    ToyButtonItem* first = _buttons.front().Get();
    // The data goes in before the slot is shown, so an animation started by enabling it finds the
    // right badge.
    first->UpdateContent(ToyButtonItem::Data("", num, ToyQRContentsResultUIView::IsViewed()));
    first->SetVisible(true);
    first->SetInteractable(true);
}

void ToyButtonUIView::OnPressButton(const ToyButtonItem& item) {
    // A press on a slot that was never filled is dropped.
    if (item.data()) _onPressButton.OnNext(*item.data());
}

void ToyButtonContentsUIView::Entry(const std::any&) {
    // Built before the flag is set, so the badge can still be seen during this visit.
    if (ToyButtonUIView* v = _buttonView.Get()) v->Initialize();
    Show();
}

void ToyButtonContentsUIView::UpdateState() {
    // The flag is left unset while the count is zero; otherwise the first code would arrive
    // already viewed. Rebuilding afterwards clears the badge at once.
    if (ToyQRContentsResultUIView::GetButtonNum() > 0) ToyQRContentsResultUIView::SetIsViewed(true);
    if (ToyButtonUIView* v = _buttonView.Get()) v->Initialize();
}

void ToyButtonContentsUIView::Exit() {
    MenuPageView::Exit();
    if (ToyQRContentsResultUIView::GetButtonNum() > 0) ToyQRContentsResultUIView::SetIsViewed(true);
}

engine::rx::Observable<ToyButtonItem::Data> ToyButtonContentsUIView::onPressButton() const {
    const ToyButtonUIView* v = _buttonView.Get();
    return v != nullptr ? v->onPress() : engine::rx::Never<ToyButtonItem::Data>();
}

void ToyButtonContentsConfirmUIView::Entry(const std::any& entryInfo) {
    // The pointer form of any_cast gives null for an empty or different payload. The page then
    // opens with its previous text.
    if (const EntryInfo* info = std::any_cast<EntryInfo>(&entryInfo)) {
        if (engine::ui::Text* t = _numText.Get()) t->SetText(info->numText);
    }
    Show();
}

// ---- icon provider

void ToyButtonIconProvider::OnCreate() {
    // The dictionary is shared by all instances: the first one fills it and later ones leave it as
    // it is.
    if (_dataDict) return;
    _dataDict.emplace();
    for (const Sprites& s : _sprites) {
        // emplace keeps the first entry when an id is repeated.
        if (!s._id.empty()) _dataDict->emplace(s._id, s);
    }
}

// A known id with no picture gives an empty string, which differs from the nullopt for an unknown
// id or type.
std::optional<std::string> ToyButtonIconProvider::GetSprite(const std::string& itemId, int type) {
    if (!_dataDict) return std::nullopt;
    auto it = _dataDict->find(itemId);
    if (it == _dataDict->end()) return std::nullopt;
    if (type == static_cast<int>(Type::Icon)) return it->second._icon;
    if (type == static_cast<int>(Type::Image)) return it->second._image;
    return std::nullopt;
}
