// Registers the episode select's, the stage map's and the toy screen's scene components.
#pragma once

#include "engine/core/component_registry.h"

void RegisterMapComponents(engine::ComponentRegistry& registry);
