// Registration of the engine's own serializable components. Call once at start-up,
// before the game's list, on the registry that templates and scenes use:
//   RegisterEngineComponents(ComponentRegistry::Main());
#pragma once

#include "engine/core/component_registry.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
