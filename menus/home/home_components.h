// Registers the home screen's scene components.
#pragma once

#include "engine/core/component_registry.h"

void RegisterHomeComponents(engine::ComponentRegistry& registry);
