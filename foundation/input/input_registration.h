// Scene components of the touch input, for templates and scenes.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterInputComponents(engine::ComponentRegistry& registry);
