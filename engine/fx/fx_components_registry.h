// Registration of the fx module's scene components under their type names.
#pragma once

#include "engine/core/component_registry.h"

namespace engine {

void RegisterFxComponents(ComponentRegistry& registry);

}  // namespace engine
