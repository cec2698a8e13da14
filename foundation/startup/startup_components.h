// Scene components of the start-up objects, by the names templates use.
#pragma once

#include "engine/core/component_registry.h"

void RegisterStartupComponents(engine::ComponentRegistry& registry);
