// PomFuwaEffectManager (Fuwa model): the sweat shown while a float runs out.
#pragma once

#include "engine/core/object.h"
#include "engine/fx/particle_system.h"

namespace engine {
class Archive;
}  // namespace engine

class PomFuwaEffectManager : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    void PlaySweat();
    void StopSweat();
    engine::ParticleSystem* sweat() const { return _sweat.Get(); }

private:
    engine::Ref<engine::ParticleSystem> _sweat;
};
