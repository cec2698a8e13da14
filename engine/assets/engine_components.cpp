/*
 * Adds the component types of the engine's modules to one registry by passing it to each module's
 * own registration function. A new module needs its header and its call here, or its types stay
 * unknown to templates and scenes that use this registry.
 */
#include "engine/assets/engine_components.h"

#include "engine/anim/anim_components_registry.h"
#include "engine/camera/camera_components_registry.h"
#include "engine/fx/fx_components_registry.h"
#include "engine/physics/physics_components_registry.h"
#include "engine/platform/platform_components_registry.h"
#include "engine/render/render_components_registry.h"
#include "engine/tween/tween_components_registry.h"
#include "engine/ui/ui_components_registry.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    // Game components register in game code.
    RegisterAnimComponents(registry);
    RegisterCameraComponents(registry);
    RegisterFxComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterPlatformComponents(registry);
    RegisterRenderComponents(registry);
    RegisterTweenComponents(registry);
    ui::RegisterUiComponents(registry);
}

}  // namespace engine
