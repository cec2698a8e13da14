// Registers the minigames' scene components.
#pragma once

#include "engine/core/component_registry.h"

void RegisterMiniGameComponents(engine::ComponentRegistry& registry);
