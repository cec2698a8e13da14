/*
 * Registers the three concrete renderer components in the registry it is given; their common base,
 * Renderer, is not registered.
 */
#include "engine/render/render_components_registry.h"

#include "engine/render/renderer.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.Register<SpriteRenderer>("SpriteRenderer");
}

}  // namespace engine
