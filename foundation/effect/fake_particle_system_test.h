// A scripted particle system for the effect tests.
#pragma once

#include "engine/core/object.h"
#include "foundation/effect/effect_particle_system.h"

namespace Nu::Effect::testing {

// Answers the particle system interface from public fields that a test sets directly. Play and
// Stop flip the playing flag and count their calls. No time passes inside it, so playing stays
// true until Stop is called or a test changes the field.
class FakeParticleSystem : public engine::Component, public IEffectParticleSystem {
public:
    bool isPlaying() const override { return playing; }
    void Play() override {
        playing = true;
        ++plays;
    }
    void Stop() override {
        playing = false;
        ++stops;
    }
    bool loop() const override { return looping; }
    float duration() const override { return durationSec; }
    float startDelay() const override { return delay; }
    float startLifetime() const override { return lifetime; }

    bool playing = false;
    bool looping = false;
    float durationSec = 1.0f;
    float delay = 0.0f;
    float lifetime = 1.0f;
    int plays = 0;
    int stops = 0;
};

}  // namespace Nu::Effect::testing
