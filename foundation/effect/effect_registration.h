// Registers the effect players (camera shake, slow motion, particle control)
// for scenes and templates.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterEffectComponents(engine::ComponentRegistry& registry);
