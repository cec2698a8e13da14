// Registers the goal figure's components.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterGoalFitComponents(engine::ComponentRegistry& registry);
