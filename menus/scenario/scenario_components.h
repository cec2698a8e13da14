/*
 * Declares the cut-scene registration, needing only a forward declaration of the registry.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterScenarioComponents(engine::ComponentRegistry& registry);
