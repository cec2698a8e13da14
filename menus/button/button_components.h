// Registers the button screen's scene components and its load with the router.
#pragma once

#include "engine/core/component_registry.h"

void RegisterButtonComponents(engine::ComponentRegistry& registry);
