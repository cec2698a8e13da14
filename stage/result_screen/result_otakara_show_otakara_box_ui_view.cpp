/*
 * Runs the treasure box as a small state machine: an animation event allows the tap, the tap opens
 * the box, and Update polls the animator until layer 0 has finished.
 */
#include "stage/result_screen/result_otakara_show_otakara_box_ui_view.h"

#include "engine/anim/animation_events.h"
#include "foundation/nu/anm_util.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"

void ResultOtakaraShowOtakaraBoxUIView::OnCreate() {
    // Kept when already given.
    if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (!_touchInput) _touchInput = engine::Ref<TouchInput>(GetComponent<TouchInput>());
    engine::AnimationEvents::Of(gameObject()).Bind("OnEnableTapToNext", this, [this]() { OnEnableTapToNext(); });
}

void ResultOtakaraShowOtakaraBoxUIView::Entry() {
    _state = State::None;
    if (engine::Animator* anm = _animator.Get()) {
        anm->Play("On", engine::Animator::kAnyLayer, 0.0f);
        // An earlier opening left this at 1.
        anm->SetInteger("Otakara", 0);
    }
}

void ResultOtakaraShowOtakaraBoxUIView::OnEnableTapToNext() { _state = State::WaitTap; }

void ResultOtakaraShowOtakaraBoxUIView::Update() {
    if (_state == State::WaitTap) {
        TouchInput* input = _touchInput.Get();
        if (input == nullptr || !input->isAnyTrg()) return;
        if (engine::Animator* anm = _animator.Get()) anm->SetInteger("Otakara", 1);
        SoundPlayer::Play(Symbol::Sound::SE_UI_TreasureBox);
        _state = State::WaitExit;
        // The finish check waits for the next Update, since the animator could still report the
        // finished entry animation in this one.
        return;
    }
    if (_state != State::WaitExit) return;
    if (!Nu::AnmUtil::IsCompAnm(_animator.Get(), 0)) return;
    // Reset before the signal, so it is raised once per opening and a subscriber may call Entry.
    _state = State::None;
    _onCompleteExit.OnNext();
}
