/*
 * Binds a named event on this object's animation to the bomb, so that firing it requests the
 * Mistake state; an empty bomb reference makes the event do nothing.
 */
#include "enemies/field/enemy_karakuri_animation.h"

#include "enemies/field/enemy_karakuri_bomb.h"
#include "engine/anim/animation_events.h"
#include "engine/core/serialization.h"

void EnemyKarakuriAnimation::Serialize(engine::Archive& ar) { ar("_bombScript", _bombScript); }

void EnemyKarakuriAnimation::OnCreate() {
    engine::AnimationEvents::Of(gameObject()).Bind(EVENT_NAME, this, [this] { ReleaseBomb(); });
}

void EnemyKarakuriAnimation::ReleaseBomb() {
    if (EnemyKarakuriBomb* bomb = _bombScript.Get()) bomb->SetAnimationState(EnemyKarakuriBomb::State::Mistake);
}
