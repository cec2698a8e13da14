// Registration of the physics module's scene components under their type names.
#pragma once

#include "engine/core/component_registry.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
