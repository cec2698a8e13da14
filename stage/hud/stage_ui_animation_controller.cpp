/*
 * Turns two stage events into an integer parameter on the animator of the same object; the
 * animator's own states do the rest.
 */
#include "stage/hud/stage_ui_animation_controller.h"

#include "stage/event/game_event_dispatcher.h"

void StageUIAnimationController::OnCreate() {
    _anm = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void StageUIAnimationController::SubscribeEvent(GameEventDispatcher& gameEvent) {
    // The callbacks capture this, so both subscriptions go into the component's disposables and
    // end with it.
    gameEvent.onMiddleFit()
        .Subscribe([this](engine::rx::Unit) { SetMainGameUIAnmState(MainGameUIAnmState::MiddleFit); })
        .AddTo(disposables());
    gameEvent.onReleaseMiddleFit()
        .Subscribe([this](engine::rx::Unit) { SetMainGameUIAnmState(MainGameUIAnmState::Idle); })
        .AddTo(disposables());
}

void StageUIAnimationController::SetMainGameUIAnmState(MainGameUIAnmState state) {
    // Looks the animator up again if OnCreate found none.
    if (!_anm) _anm = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (engine::Animator* a = _anm.Get()) a->SetInteger(STATE_ID_PARAM, static_cast<int>(state));
}
