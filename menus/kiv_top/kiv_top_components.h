// Registers the KIV top's scene components (manager, presenter, data model,
// views, game buttons, menu widgets, thank-you screen).
#pragma once

#include "engine/core/component_registry.h"

void RegisterKIVTopComponents(engine::ComponentRegistry& registry);
