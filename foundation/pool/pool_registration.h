// Scene components of the object pools and the small scene helpers, for
// templates and scenes.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterPoolComponents(engine::ComponentRegistry& registry);
