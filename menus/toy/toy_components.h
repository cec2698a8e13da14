// Registers the toy screen's scene components.
#pragma once

#include "engine/core/component_registry.h"

void RegisterToyComponents(engine::ComponentRegistry& registry);
