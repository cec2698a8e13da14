// Scene components of the stage camera and the looping field, by the names
// scenes and templates use.
#pragma once

#include "engine/core/component_registry.h"

void RegisterStageCameraFieldComponents(engine::ComponentRegistry& registry);
