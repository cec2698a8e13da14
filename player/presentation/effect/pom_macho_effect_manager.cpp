/*
 * Pairs the tackle's particles with one sound whose handle is kept so that it can be stopped.
 * StartTackle begins both, ChangeToTackleOff swaps the particles and leaves the sound running, and
 * EndTackle stops everything.
 */
#include "player/presentation/effect/pom_macho_effect_manager.h"

#include "engine/core/serialization.h"
#include "engine/fx/particle_system.h"
#include "foundation/sound/sound_player.h"

void PomMachoEffectManager::Serialize(engine::Archive& ar) {
    ar("_tackleEffect", _tackleEffect);
    ar("_tackleOffEffect", _tackleOffEffect);
}

void PomMachoEffectManager::StartTackle() {
    if (engine::ParticleSystem* fx = _tackleEffect.Get()) fx->Play();
    // Playing again over a live handle would overwrite it and leave the first sound with nothing
    // here to stop it.
    if (!_tackleLoopSE.isAlive()) _tackleLoopSE = SoundPlayer::Play(kTackleSE, transform());
}

void PomMachoEffectManager::ChangeToTackleOff() {
    if (engine::ParticleSystem* fx = _tackleEffect.Get()) fx->Stop();
    if (engine::ParticleSystem* fx = _tackleOffEffect.Get()) fx->Play();
}

void PomMachoEffectManager::EndTackle() {
    TryStopTackleSE();
    if (engine::ParticleSystem* fx = _tackleEffect.Get()) fx->Stop();
    if (engine::ParticleSystem* fx = _tackleOffEffect.Get()) fx->Stop();
}

void PomMachoEffectManager::TryStopTackleSE() {
    if (!_tackleLoopSE.isAlive()) return;
    _tackleLoopSE.Stop();
    _tackleLoopSE.Reset();
}
