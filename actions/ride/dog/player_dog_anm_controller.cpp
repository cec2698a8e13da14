/*
 * Plays the dog's animations on the base layer and keeps _state beside them as the last idle, run,
 * bark or release request. RunStart and Push leave _state as it was. PlayerDogBehavior therefore
 * asks isRunining, which reads the animator itself, to learn when the run-up has passed into the
 * run.
 */
#include "actions/ride/dog/player_dog_anm_controller.h"

#include "engine/anim/animation_events.h"
#include "engine/anim/animator.h"
#include "engine/core/serialization.h"
#include "foundation/symbol_anim.h"

namespace {
using DogAnim = Symbol::Anim::DogAnimator;
}  // namespace

void PlayerDogAnmController::Serialize(engine::Archive& ar) { ar("_animator", _animator); }

void PlayerDogAnmController::Start() {
    _state = State::Idle;
    if (engine::Animator* a = _animator.Get()) {
        // The handler is found by this name, so it must match the event set in the bark clip.
        // Without an animator nothing is bound.
        engine::AnimationEvents::Of(a->gameObject()).Bind("BarkAnmEvent", this, [this] { BarkAnmEvent(); });
    }
}

void PlayerDogAnmController::Play(int stateId) {
    if (engine::Animator* a = _animator.Get()) a->Play(stateId, DogAnim::Layer::BaseLayer);
}

void PlayerDogAnmController::SetDefault() {
    Play(DogAnim::State::Idle);
    _state = State::Idle;
}

void PlayerDogAnmController::RunStart() { Play(DogAnim::State::RunStart); }

void PlayerDogAnmController::Run() {
    Play(DogAnim::State::Run);
    _state = State::Run;
}

void PlayerDogAnmController::Bark() {
    Play(DogAnim::State::Bark);
    _state = State::Bark;
}

void PlayerDogAnmController::Push() { Play(DogAnim::State::Push); }

// Plays the same as SetDefault: state() tells a ride ended by damage (Idle) from a farewell
// (Release).
void PlayerDogAnmController::Damage() {
    Play(DogAnim::State::Idle);
    _state = State::Idle;
}

void PlayerDogAnmController::Release() {
    Play(DogAnim::State::AfterIdle);
    _state = State::Release;
}

bool PlayerDogAnmController::isRunining() {
    engine::Animator* a = _animator.Get();
    return a != nullptr && a->GetCurrentStateInfo(DogAnim::Layer::BaseLayer).fullPathHash == DogAnim::State::Run;
}
