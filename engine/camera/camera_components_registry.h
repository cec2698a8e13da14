// Registration of the camera module's scene components under their type names.
#pragma once

#include "engine/core/component_registry.h"

namespace engine {

void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace engine
