// Registers the player's contact components (PlayerTrigger2DEvents).
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterPlayerContactComponents(engine::ComponentRegistry& registry);
