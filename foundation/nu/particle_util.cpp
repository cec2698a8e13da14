/*
 * Puts a null test and then a state test in front of each play or stop call, in that order because
 * the state is read through the pointer; the toggle only picks a guard.
 */
#include "foundation/nu/particle_util.h"

#include "engine/fx/particle_system.h"

namespace Nu {

void ParticleUtil::CheckedPlay(engine::ParticleSystem* thisParticle) {
    if (thisParticle != nullptr && !thisParticle->isPlaying()) thisParticle->Play();
}

void ParticleUtil::CheckedStop(engine::ParticleSystem* thisParticle) {
    if (thisParticle != nullptr && thisParticle->isPlaying()) thisParticle->Stop();
}

void ParticleUtil::CheckedToggle(engine::ParticleSystem* thisParticle, bool change) {
    if (change) {
        CheckedPlay(thisParticle);
    } else {
        CheckedStop(thisParticle);
    }
}

}  // namespace Nu
