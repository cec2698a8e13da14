/*
 * Detaches the burst particles before placing and playing them, so hiding or moving their former
 * parent no longer affects them; an unset effect is skipped.
 */
#include "actions/ride/balloon/ride_fit_balloon_effect.h"

#include "engine/core/serialization.h"
#include "engine/fx/particle_system.h"

void RideFitBalloonEffect::Serialize(engine::Archive& ar) { ar("_burstEffect", _burstEffect); }

void RideFitBalloonEffect::PlayBurst(engine::Vector3 position) {
    engine::ParticleSystem* fx = _burstEffect.Get();
    if (fx == nullptr) return;
    fx->transform().SetParent(nullptr, true);
    fx->transform().SetPosition(position);
    fx->Play();
}
