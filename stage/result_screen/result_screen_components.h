// Registers the result screen's scene components.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterResultScreenComponents(engine::ComponentRegistry& registry);
