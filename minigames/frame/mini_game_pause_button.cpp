/*
 * Freezes the game clock while the pause screen is up. Setup merges the button and the back key
 * into OnPause and ties the view's exit to OnResume, and _isPause makes both ignore repeats. The
 * clock therefore stays stopped until the exit has completed, not just until the close is pressed.
 */
#include "minigames/frame/mini_game_pause_button.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/rx/combine.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"
#include "minigames/frame/mini_game_pause_ui_view.h"

using engine::rx::Unit;

void MiniGamePauseButton::OnCreate() {
    _isPause = false;
    if (engine::ui::Button* button = _pauseButton.Get()) button->SetEnabled(false);
}

void MiniGamePauseButton::Setup(MiniGamePauseUIView* uiPause, TouchInput* touchInput) {
    _uiPause = engine::Ref<MiniGamePauseUIView>(uiPause);
    _touchInput = engine::Ref<TouchInput>(touchInput);
    if (uiPause != nullptr) {
        // Kept in disposables(), apart from _observable, so HideButton during a pause still leaves
        // the way to resume.
        uiPause->onExitComplete().Subscribe([this](Unit) { OnResume(); }).AddTo(disposables());
    }
    // A later call replaces the two references but keeps the first call's sources, so one press is
    // not subscribed twice.
    if (_subscribed) return;
    std::vector<engine::rx::Observable<Unit>> sources;
    if (engine::ui::Button* button = _pauseButton.Get()) sources.push_back(button->onClick());
    if (touchInput != nullptr) sources.push_back(touchInput->onPressBackButton());
    _observable = engine::rx::Merge(std::move(sources)).Subscribe([this](Unit) { OnPause(); });
    _subscribed = true;
}

void MiniGamePauseButton::EnableButton() {
    if (engine::ui::Button* button = _pauseButton.Get()) {
        button->gameObject().SetActive(true);
        button->SetEnabled(true);
    }
}

void MiniGamePauseButton::HideButton() {
    if (engine::ui::Button* button = _pauseButton.Get()) {
        button->SetEnabled(false);
        button->gameObject().SetActive(false);
    }
    _observable.Dispose();
}

void MiniGamePauseButton::OnPause() {
    // The back key still arrives here while paused; without this check a second press would save 0
    // as the scale to restore.
    if (_isPause) return;
    engine::Clock& clock = world().clock();
    _timeScale = clock.baseTimeScale();
    clock.SetTimeScale(0.0f);
    _isPause = true;
    engine::Trace::Write("minigame", "pause");
    if (MiniGamePauseUIView* view = _uiPause.Get()) view->Entry(MiniGamePauseUIView::EntryInfo(_touchInput.Get()));
    SoundPlayer::Play(Symbol::Sound::SE_UI_Decision);
}

void MiniGamePauseButton::OnResume() {
    if (!_isPause) return;
    world().clock().SetTimeScale(_timeScale);
    _isPause = false;
    engine::Trace::Write("minigame", "resume");
}
