// Play / stop a particle system only when that changes something: a playing
// system is never restarted, a stopped one never stopped again. A null system is
// ignored.
#pragma once

namespace engine {
class ParticleSystem;
}

namespace Nu {

class ParticleUtil {
public:
    static void CheckedPlay(engine::ParticleSystem* thisParticle);
    // The default stop: emission ends, live particles play out.
    static void CheckedStop(engine::ParticleSystem* thisParticle);
    static void CheckedToggle(engine::ParticleSystem* thisParticle, bool change);
};

}  // namespace Nu
