// Registration of the UI-screen framework's scene components.
#pragma once

#include "engine/core/component_registry.h"

void RegisterUiFrameworkComponents(engine::ComponentRegistry& registry);
