// Registration of the anim module's scene components under their type names.
#pragma once

#include "engine/core/component_registry.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine
