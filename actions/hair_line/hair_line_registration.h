// Registers the hair line and the hair-line targets with the component registry.
#pragma once

namespace engine {
class ComponentRegistry;
}

// KenobashiLine, KenobashiTargetPoleOrHook, DashGate, GuruGuruPole.
void RegisterHairLineComponents(engine::ComponentRegistry& registry);
