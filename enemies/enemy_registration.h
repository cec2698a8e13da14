// Registers the enemy components that scenes and templates create.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterEnemyComponents(engine::ComponentRegistry& registry);
