// Registers the scene components of the stage HUD, the pause screen, the stage
// level/light/effect services and the field-collision markers.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterStageServiceComponents(engine::ComponentRegistry& registry);
