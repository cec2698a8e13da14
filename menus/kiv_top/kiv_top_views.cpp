/*
 * Shows and hides the menu pages and turns button clicks into streams for other code to act on.
 * Entry activates a page and starts its animation; Exit starts the closing one, and a subscription
 * made in Start deactivates the page when that ends. The base page also drives the form toggle,
 * whose page is remembered in KIVData, and an unlock presentation that blocks input until it
 * finishes.
 */
#include "menus/kiv_top/kiv_top_views.h"

#include <algorithm>

#include "engine/anim/animation_events.h"
#include "engine/rx/combine.h"
#include "engine/rx/sources.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/ui/ui_utility.h"
#include "menus/kiv_data.h"

using engine::rx::Unit;

// ---- shared page behaviour

AdditiveUISceneDefaultAnm* KIV_TopPageView::defaultAnm() {
    if (!_defaultAnm) _defaultAnm = engine::Ref<AdditiveUISceneDefaultAnm>(GetComponent<AdditiveUISceneDefaultAnm>());
    return _defaultAnm.Get();
}

// A missing button gives a stream that neither emits nor completes, so callers can subscribe or
// merge without a null check.
engine::rx::Observable<Unit> KIV_TopPageView::Clicks(const engine::Ref<engine::ui::Button>& button) {
    const engine::ui::Button* b = button.Get();
    return b != nullptr ? b->onClick() : engine::rx::Never<Unit>();
}

void KIV_TopPageView::Start() {
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) {
        // Exit itself only starts the animation. Without the animation component, nothing here
        // deactivates the page.
        anm->onExitComplete().Subscribe([this](Unit) { gameObject().SetActive(false); }).AddTo(disposables());
    }
    // A page that may be entered before Start runs must report true, or this line would hide it
    // again.
    gameObject().SetActive(activeAtStart());
}

void KIV_TopPageView::Entry(const std::any&) {
    gameObject().SetActive(true);
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Entry();
}

void KIV_TopPageView::Exit() {
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Exit();
}

void KIV_TopPageView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = _canvas.Get()) UIUtility::SetCanvasCamera(*canvas, camera);
}

engine::rx::Observable<Unit> KIV_TopPageView::onEntryComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    if (anm == nullptr) anm = GetComponent<AdditiveUISceneDefaultAnm>();
    return anm != nullptr ? anm->onEntryComplete() : engine::rx::Never<Unit>();
}

engine::rx::Observable<Unit> KIV_TopPageView::onExitComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    if (anm == nullptr) anm = GetComponent<AdditiveUISceneDefaultAnm>();
    return anm != nullptr ? anm->onExitComplete() : engine::rx::Never<Unit>();
}

// ---- base page

void KIV_TopBaseUIView::OnCreate() {
    for (std::size_t i = 0; i < _toggleButtons.size(); ++i) {
        const int page = static_cast<int>(i);
        Clicks(_toggleButtons[i]).Subscribe([this, page](Unit) { OnPushButton(page); }).AddTo(disposables());
    }
    engine::AnimationEvents::Of(gameObject()).Bind(LIMITED_FIT_EVENT, this, [this]() { OnCompleteLimitedFit(); });
    if (engine::Animator* animator = _animator.Get()) {
        // The presentation also ends when its state is left, so a missing event
        // cannot keep the menu blocked.
        animator->onStateExit()
            .Subscribe([this](const engine::AnimatorStateNotice& n) {
                // The state is expected to bear the same name as the trigger that leads to it.
                if (n.IsName(LIMITED_FIT_TRIGGER)) OnCompleteLimitedFit();
            })
            .AddTo(disposables());
    }
    // Read-once flag: consumed only when the fourth stage is open.
    if (KIVData::isLimitedFit() && KIVData::firstLimitedFit()) {
        // Waits for the page's own entry animation; without that component the signal never comes
        // and the presentation does not start.
        onEntryComplete().Subscribe([this](Unit) { StartLimitedFit(); }).AddTo(disposables());
    }
}

void KIV_TopBaseUIView::StartLimitedFit() {
    if (InputBlockCanvas* blocker = InputBlockCanvas::Instance()) blocker->Block();
    _limitedFitBlocking = true;
    if (engine::Animator* animator = _animator.Get()) {
        const int layer = animator->GetLayerIndex(LIMITED_FIT_LAYER);
        // Rewinds to the Off state so the trigger has its starting point; a negative layer index
        // falls back to kAnyLayer.
        animator->Play(LIMITED_FIT_OFF_STATE, layer >= 0 ? layer : engine::Animator::kAnyLayer, 0.0f);
        animator->SetTrigger(LIMITED_FIT_TRIGGER);
    }
    SoundPlayer::Play(Symbol::Sound::SE_POM_CMN_GoalFit);
}

void KIV_TopBaseUIView::OnCompleteLimitedFit() {
    // The animation event and the state exit can both arrive. The flag lets the first one through,
    // so one Block gets one Pass.
    if (!_limitedFitBlocking) return;
    _limitedFitBlocking = false;
    if (InputBlockCanvas* blocker = InputBlockCanvas::Instance()) blocker->Pass();
}

void KIV_TopBaseUIView::Entry(const std::any&) {
    SoundPlayer::PlayMusic(Symbol::Sound::BGM_Title);
    _active = true;
    gameObject().SetActive(true);
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Entry();
    // Restores the remembered page through the core method, without the press sound or a store.
    OnPushButtonCore(KIVData::topMenuPageNo());
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(ENTRY_TRIGGER);
    if (KIV_TopGameButtonManager* manager = _buttonManager.Get()) manager->Initialize();
}

void KIV_TopBaseUIView::OnPushButton(int pageNo) {
    SoundPlayer::Play(Symbol::Sound::SE_UI_Decision);
    const ToggleControl* toggle = _buttons.Get();
    const int current = toggle != nullptr ? toggle->pageNo() : KIVData::topMenuPageNo();
    // With page 1 shown, pressing 1 gives just the sound; pressing 0 switches the toggle and
    // stores 0.
    if (pageNo == current) return;
    OnPushButtonCore(pageNo);
    KIVData::SetTopMenuPageNo(pageNo);
}

void KIV_TopBaseUIView::OnPushButtonCore(int pageNo) {
    if (ToggleControl* toggle = _buttons.Get()) toggle->Change(pageNo);
    engine::Animator* animator = _animator.Get();
    if (animator == nullptr) return;
    // Pages above 0 share the second trigger. For page 0, trigger 1 is reset and trigger 0 set;
    // the reset keeps a still pending opposite trigger from firing later.
    const std::size_t on = pageNo > 0 ? 1 : 0;
    animator->ResetTrigger(ANM_PARAM[1 - on]);
    animator->SetTrigger(ANM_PARAM[on]);
}

bool KIV_TopBaseUIView::isMukiMukiButton() const {
    const ToggleControl* toggle = _buttons.Get();
    return toggle != nullptr && toggle->pageNo() > 0;
}

// ---- manual

void KIV_TopContentsConfirmUIView::OnCreate() {
    // The buttons just report a direction; _pageNo moves when ChangePage is called.
    Clicks(_nextButton).Subscribe([this](Unit) { _onPageFeed.OnNext(1); }).AddTo(disposables());
    Clicks(_prevButton).Subscribe([this](Unit) { _onPageFeed.OnNext(-1); }).AddTo(disposables());
}

void KIV_TopContentsConfirmUIView::Entry(const std::any& entryInfo) {
    KIV_TopPageView::Entry(entryInfo);
    _pageNo = 0;
}

void KIV_TopContentsConfirmUIView::ChangePage(int ofs) {
    const int last = static_cast<int>(ANIM_PARAM_TBL.size()) - 1;
    // With three triggers last is 2, so +1 on page 2 stays at 2 and the table index remains valid.
    _pageNo = std::clamp(_pageNo + ofs, 0, last);
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(ANIM_PARAM_TBL[static_cast<std::size_t>(_pageNo)]);
    }
}

engine::rx::Observable<Unit> KIV_TopContentsConfirmUIView::onCloseButton() const {
    // OnCancel feeds the same stream as the button, so subscribers handle both alike, and
    // cancelling works even without a button.
    return engine::rx::Merge(Clicks(_closeButton), _onClose.AsObservable());
}

// ---- information, quit, agreement, notice

engine::rx::Observable<Unit> KIV_TopContentsTermsUIView::onCloseButton() const {
    return engine::rx::Merge(Clicks(_closeButton), _onClose.AsObservable());
}

engine::rx::Observable<Unit> KIV_TopContentsPauseUIView::onCancelButton() const {
    return engine::rx::Merge(Clicks(_noButton), _onClose.AsObservable());
}

void KIV_TopContentsPriorUIView::Entry(const std::any& entryInfo) {
    // Set before the page is activated, so a Start that runs afterwards keeps it shown.
    _active = true;
    KIV_TopPageView::Entry(entryInfo);
}

void KIV_TopContentsFitConfirmUIView::OnCreate() {
    Clicks(_touchButton).Subscribe([this](Unit) { OnTouch(); }).AddTo(disposables());
}
