/*
 * Makes ParticleSystem known to a component registry under a fixed string name.
 */
#include "engine/fx/fx_components_registry.h"

#include "engine/fx/particle_system.h"

namespace engine {

void RegisterFxComponents(ComponentRegistry& registry) { registry.Register<ParticleSystem>("ParticleSystem"); }

}  // namespace engine
