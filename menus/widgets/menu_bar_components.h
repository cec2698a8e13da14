// Registers the menu bars and panels shared by the regular menu screens.
#pragma once

#include "engine/core/component_registry.h"

void RegisterMenuBarComponents(engine::ComponentRegistry& registry);
