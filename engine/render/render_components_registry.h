// Registration of the render module's scene components (MeshRenderer,
// SkinnedMeshRenderer, SpriteRenderer) under their type names.
#pragma once

#include "engine/core/component_registry.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
