// What the effect players need from a particle system. A particle component
// implements this next to engine::Component; the players find it on objects
// through GetComponent / GetComponentsInChildren.
#pragma once

namespace Nu::Effect {

class IEffectParticleSystem {
public:
    virtual ~IEffectParticleSystem() = default;
    virtual bool isPlaying() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;  // the default stop: emission ends, live particles play out
    virtual bool loop() const = 0;
    // Curve-valued settings are taken at their constant maximum.
    virtual float duration() const = 0;
    virtual float startDelay() const = 0;
    virtual float startLifetime() const = 0;
};

}  // namespace Nu::Effect
