// The balloon's burst: the particle effect leaves its parent and plays where the
// balloon popped.
#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Archive;
class ParticleSystem;
}  // namespace engine

class RideFitBalloonEffect final : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    void PlayBurst(engine::Vector3 position);

private:
    engine::Ref<engine::ParticleSystem> _burstEffect;
};
