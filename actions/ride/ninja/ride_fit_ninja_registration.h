// Registers the ninja run's scene components.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterRideFitNinjaComponents(engine::ComponentRegistry& registry);
