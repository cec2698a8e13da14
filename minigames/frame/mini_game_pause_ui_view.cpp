/*
 * Runs the pause screen as a small state machine whose state is the set of live subscriptions in
 * _observables. Entry shows the screen, closes the touch gate and wires page 0; each page change
 * drops the old page's subscriptions before adding its own, so the back key has one meaning at a
 * time. Exit only starts the closing animation, and OnExitComplete undoes what Entry changed once
 * that has ended.
 */
#include "minigames/frame/mini_game_pause_ui_view.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/rx/combine.h"
#include "engine/rx/sources.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/ui/ui_utility.h"
#include "minigames/frame/mini_game_utility.h"

using engine::rx::Unit;

namespace {

// A missing button gives a stream that never fires, so the rest of the page still works.
engine::rx::Observable<Unit> Clicks(const engine::Ref<engine::ui::Button>& button) {
    const engine::ui::Button* b = button.Get();
    return b != nullptr ? b->onClick() : engine::rx::Never<Unit>();
}

}  // namespace

void MiniGamePauseUIView::OnCreate() {
    _defaultAnm = engine::Ref<AdditiveUISceneDefaultAnm>(GetComponent<AdditiveUISceneDefaultAnm>());
    // Each page adds two subscriptions, which fit without a reallocation.
    _observables.reserve(BUTTON_MAX_NUM_PER_CONTENT);
}

void MiniGamePauseUIView::Start() {
    gameObject().SetActive(false);
    // The gate is static and outlives the scene. Quitting from page 1 does not pass through
    // OnExitComplete, so it can still be closed when the next pause screen starts.
    MiniGameUtility::SetEnableTouchInGame(true);
    onExitComplete().Subscribe([this](Unit) { OnExitComplete(); }).AddTo(disposables());
}

void MiniGamePauseUIView::Entry(const std::any& entryInfo) {
    // The pointer form of any_cast returns null for an empty value or another type instead of
    // throwing, so a bad call leaves the screen untouched.
    const auto* info = std::any_cast<EntryInfo>(&entryInfo);
    if (info == nullptr) {
        engine::Log::Warning("MiniGamePauseUIView::Entry needs its own EntryInfo");
        return;
    }
    // Must be set before SetContent0Events, where BackKey reads it.
    _touchInput = engine::Ref<TouchInput>(info->touchInput);
    gameObject().SetActive(true);
    if (AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get()) anm->Entry();
    MiniGameUtility::SetEnableTouchInGame(false);
    if (engine::IPlatform* platform = engine::Platform::Current()) {
        // Read before it is switched off. A second Entry without an exit between would save false
        // here.
        _restoreMultiTouchEnabled = platform->multiTouchEnabled();
        platform->SetMultiTouchEnabled(false);
    }
    SetContent0Events();
}

void MiniGamePauseUIView::Exit() {
    if (AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get()) anm->Exit();
    // Ignores clicks and the back key while the screen closes; _page keeps its value until
    // OnExitComplete.
    ClearPage();
}

void MiniGamePauseUIView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = _canvas.Get()) UIUtility::SetCanvasCamera(*canvas, camera);
}

engine::rx::Observable<Unit> MiniGamePauseUIView::onEntryComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    return anm != nullptr ? anm->onEntryComplete() : engine::rx::Never<Unit>();
}

engine::rx::Observable<Unit> MiniGamePauseUIView::onExitComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    return anm != nullptr ? anm->onExitComplete() : engine::rx::Never<Unit>();
}

engine::rx::Observable<Unit> MiniGamePauseUIView::BackKey() const {
    const TouchInput* input = _touchInput.Get();
    return input != nullptr ? input->onPressBackButton() : engine::rx::Never<Unit>();
}

void MiniGamePauseUIView::ClearPage() {
    for (engine::rx::Subscription& s : _observables) s.Dispose();
    _observables.clear();
}

void MiniGamePauseUIView::SetContent0Events() {
    ClearPage();
    _page = 0;
    _observables.push_back(
        engine::rx::Merge(Clicks(_buttonClose), BackKey()).Subscribe([this](Unit) { OnClickButtonClose(); }));
    _observables.push_back(Clicks(_buttonAbort).Subscribe([this](Unit) {
        SoundPlayer::Play(Symbol::Sound::SE_UI_Decision);
        if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(PAGE_TRIGGER);
        SetContent1Events();
    }));
}

void MiniGamePauseUIView::SetContent1Events() {
    ClearPage();
    _page = 1;
    // Yes leaves for the menu directly, without Exit and its animation.
    _observables.push_back(Clicks(_buttonYes).Subscribe([](Unit) {
        SoundPlayer::Play(Symbol::Sound::SE_UI_Decision);
        MiniGameUtility::ReturnToMiniGameMenu();
    }));
    _observables.push_back(
        engine::rx::Merge(Clicks(_buttonNo), BackKey()).Subscribe([this](Unit) { OnClickButtonNo(); }));
}

void MiniGamePauseUIView::OnClickButtonClose() {
    SoundPlayer::Play(Symbol::Sound::SE_UI_Decision);
    Exit();
}

void MiniGamePauseUIView::OnClickButtonNo() {
    SoundPlayer::Play(Symbol::Sound::SE_UI_Cancel);
    // Both directions fire the same trigger, so the animator's current state has to tell them
    // apart.
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(PAGE_TRIGGER);
    SetContent0Events();
}

void MiniGamePauseUIView::OnExitComplete() {
    gameObject().SetActive(false);
    _page = -1;
    MiniGameUtility::SetEnableTouchInGame(true);
    if (engine::IPlatform* platform = engine::Platform::Current()) {
        platform->SetMultiTouchEnabled(_restoreMultiTouchEnabled);
    }
}
