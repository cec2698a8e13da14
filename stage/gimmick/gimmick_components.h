// Registers the field gimmicks, hazards and the dark cave's components.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterStageGimmickComponents(engine::ComponentRegistry& registry);
