// Registers the kart ride's scene components.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterRideFitKartComponents(engine::ComponentRegistry& registry);
