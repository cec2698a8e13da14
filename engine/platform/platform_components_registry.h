// Registration of the platform module's scene components under their type names.
#pragma once

#include "engine/core/component_registry.h"

namespace engine {

void RegisterPlatformComponents(ComponentRegistry& registry);

}  // namespace engine
