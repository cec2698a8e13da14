// Serialized fields of the ParticleSystem: its main module.
#include "engine/core/serialization.h"
#include "engine/fx/particle_system.h"

namespace engine {
namespace {

// Borrows the component's live module, so the archive works on its fields directly; main must be
// set before Serialize, which dereferences it unchecked.
struct MainField {
    ParticleMainModule* main = nullptr;
    void Serialize(Archive& ar) {
        ar("loop", main->loop);
        ar("duration", main->duration);
        ar("startDelay", main->startDelay);
        ar("startLifetime", main->startLifetime);
        ar("emissionRate", main->emissionRate);
        ar("startColor", main->startColor);
        ar("playOnEnable", main->playOnEnable);
        ar("useUnscaledTime", main->useUnscaledTime);
    }
};

}  // namespace

// Hands over settings only: phase and clock stay out.
void ParticleSystem::Serialize(Archive& ar) {
    MainField m{&_main};
    ar("_main", m);
}

}  // namespace engine
