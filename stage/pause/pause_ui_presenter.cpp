/*
 * Turns the window's button streams and the back key into one outcome. Close, cancel and the back
 * key start the window's exit, and the stored result goes out when that exit completes. Deciding
 * to quit sends true at once, or with force close stores it and lets the exit deliver it. Nothing
 * reacts until Bind has run.
 */
#include "stage/pause/pause_ui_presenter.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/ui/ui_utility.h"

PauseUIViewList PauseUIViewList::Fetch() {
    PauseUIViewList list;
    list.baseView = engine::Ref<PauseBaseUIView>(UIUtility::GetUIViewFromScene<PauseBaseUIView>(GameScenes::PauseBaseUI));
    return list;
}

TouchInput* PauseUIPresenter::touchInput() {
    // A found poller is kept; after a failed search the next call looks again.
    if (!_touchInput) {
        TouchInput* found = nullptr;
        if (FoundationSystem::IsAlive()) found = FoundationSystem::Instance()->touchInput();
        if (found == nullptr) found = world().FindObjectOfType<TouchInput>();
        _touchInput = engine::Ref<TouchInput>(found);
    }
    return _touchInput.Get();
}

void PauseUIPresenter::Bind(const PauseUIViewList& viewList, bool isForceClose) {
    _viewList = viewList;
    // Resume is the default, so an exit that no quit decision preceded reports false.
    _result = false;
    _bound = true;
    PauseBaseUIView* view = baseView();
    if (view == nullptr) {
        engine::Log::Dev("PauseUIPresenter: no pause window (scene PauseBaseUI not loaded)");
        return;
    }
    // The handlers fetch the view again when they fire instead of holding the pointer, since the
    // window may be gone by then.
    _bindings[0] = view->close().Subscribe([this](engine::rx::Unit) {
        SoundPlayer::Play(Symbol::Sound::SE_UI_Decision);
        if (PauseBaseUIView* v = baseView()) v->Exit();
    });
    // Quit reports no outcome yet; that is left to a later decide or cancel.
    _bindings[1] = view->quit().Subscribe([this](engine::rx::Unit) {
        SoundPlayer::Play(Symbol::Sound::SE_UI_Decision);
        if (PauseBaseUIView* v = baseView()) v->Next();
    });
    _bindings[2] = view->decide().Subscribe([this, isForceClose](engine::rx::Unit) {
        SoundPlayer::Play(Symbol::Sound::SE_UI_Decision);
        if (!isForceClose) {
            _isFinished.OnNext(true);
            return;
        }
        // Must be set before Exit, because the exit's completion handler sends whatever _result
        // holds then.
        _result = true;
        if (PauseBaseUIView* v = baseView()) v->Exit();
    });
    _bindings[3] = view->cancel().Subscribe([this](engine::rx::Unit) {
        SoundPlayer::Play(Symbol::Sound::SE_UI_Decision);
        if (PauseBaseUIView* v = baseView()) v->Exit();
    });
    _bindings[4] = view->onExitComplete().Subscribe([this](engine::rx::Unit) { _isFinished.OnNext(_result); });
    if (TouchInput* input = touchInput()) {
        _bindings[5] = input->onPressBackButton().Subscribe([this](engine::rx::Unit) { OnBackKey(); });
    } else {
        engine::Log::Dev("PauseUIPresenter: no touch poller; the back key does not reach the pause window");
    }
}

void PauseUIPresenter::OnDestroy() {
    // The handlers capture this, so they must be cut off before the presenter goes away.
    for (engine::rx::Subscription& s : _bindings) s.Dispose();
}

void PauseUIPresenter::OnBackKey() {
    // A hidden window ignores the key: closing it could never finish, and its
    // input block would stay open.
    PauseBaseUIView* view = baseView();
    if (view == nullptr || !view->isShown()) return;
    SoundPlayer::Play(Symbol::Sound::SE_UI_Decision);
    const InputBlockCanvas* blocker = InputBlockCanvas::IsAlive() ? InputBlockCanvas::Instance() : nullptr;
    // While input is blocked the key still makes its sound but leaves the window open.
    if (blocker != nullptr && blocker->IsBlock()) return;
    view->Exit();
}
