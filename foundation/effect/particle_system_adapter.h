// Lets the effect players drive an engine::ParticleSystem: a component on the
// particle system's object that answers IEffectParticleSystem from that system
// (the first ParticleSystem on the object). Without one it reports not playing,
// plays nothing and has no play-out time.
#pragma once

#include "engine/core/object.h"
#include "engine/fx/particle_system.h"
#include "foundation/effect/effect_particle_system.h"

namespace Nu::Effect {

class ParticleSystemAdapter : public engine::Component, public IEffectParticleSystem {
public:
    // The adapter of the system's object, added when it has none.
    static ParticleSystemAdapter& Of(engine::ParticleSystem& system);

    engine::ParticleSystem* system() const;

    bool isPlaying() const override;
    void Play() override;
    void Stop() override;
    bool loop() const override;
    float duration() const override;
    float startDelay() const override;
    float startLifetime() const override;
};

}  // namespace Nu::Effect
