// Scene components of the graphics settings, by the names templates use.
#pragma once

#include "engine/core/component_registry.h"

void RegisterGraphicsComponents(engine::ComponentRegistry& registry);
