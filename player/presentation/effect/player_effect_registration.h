// Registers the player's effect components and its life view under their type names.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterPlayerEffectComponents(engine::ComponentRegistry& registry);
