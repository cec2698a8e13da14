// Registration of the tween module's scene components under their type names.
#pragma once

#include "engine/core/component_registry.h"

namespace engine {

void RegisterTweenComponents(ComponentRegistry& registry);

}  // namespace engine
