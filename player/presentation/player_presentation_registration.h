// Registers the character model's components under their type names.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterPlayerPresentationComponents(engine::ComponentRegistry& registry);
