/*
 * Forwards the particle system interface to the engine system on the adapter's own object. The
 * system is looked up on each call instead of being stored, so no pointer to it can go stale here,
 * and each forwarding method handles its absence itself.
 */
#include "foundation/effect/particle_system_adapter.h"

namespace Nu::Effect {

ParticleSystemAdapter& ParticleSystemAdapter::Of(engine::ParticleSystem& system) {
    engine::GameObject& o = system.gameObject();
    // Reusing an adapter already present keeps repeated calls for one object from piling up
    // components.
    if (auto* a = o.GetComponent<ParticleSystemAdapter>()) return *a;
    return *o.AddComponent<ParticleSystemAdapter>();
}

engine::ParticleSystem* ParticleSystemAdapter::system() const {
    return gameObject().GetComponent<engine::ParticleSystem>();
}

bool ParticleSystemAdapter::isPlaying() const {
    engine::ParticleSystem* s = system();
    return s != nullptr && s->isPlaying();
}

void ParticleSystemAdapter::Play() {
    if (engine::ParticleSystem* s = system()) s->Play();
}

void ParticleSystemAdapter::Stop() {
    if (engine::ParticleSystem* s = system()) s->Stop();
}

bool ParticleSystemAdapter::loop() const {
    engine::ParticleSystem* s = system();
    // A missing system counts as not looping.
    return s != nullptr && s->main().loop;
}

float ParticleSystemAdapter::duration() const {
    engine::ParticleSystem* s = system();
    return s != nullptr ? s->main().duration : 0.0f;
}

float ParticleSystemAdapter::startDelay() const {
    engine::ParticleSystem* s = system();
    return s != nullptr ? s->main().startDelay : 0.0f;
}

float ParticleSystemAdapter::startLifetime() const {
    engine::ParticleSystem* s = system();
    return s != nullptr ? s->main().startLifetime : 0.0f;
}

}  // namespace Nu::Effect
