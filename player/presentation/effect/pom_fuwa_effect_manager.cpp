/*
 * Starts and stops the one sweat effect on request; with no effect bound, both calls do nothing.
 */
#include "player/presentation/effect/pom_fuwa_effect_manager.h"

#include "engine/core/serialization.h"
#include "engine/fx/particle_system.h"

void PomFuwaEffectManager::Serialize(engine::Archive& ar) { ar("_sweat", _sweat); }

void PomFuwaEffectManager::PlaySweat() {
    if (engine::ParticleSystem* fx = _sweat.Get()) fx->Play();
}

void PomFuwaEffectManager::StopSweat() {
    if (engine::ParticleSystem* fx = _sweat.Get()) fx->Stop();
}
