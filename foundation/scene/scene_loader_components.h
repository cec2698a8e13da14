// Registration of the scene loader's scene components (the TransitionDrawer template).
#pragma once

#include "engine/core/component_registry.h"

void RegisterSceneLoaderComponents(engine::ComponentRegistry& registry);
