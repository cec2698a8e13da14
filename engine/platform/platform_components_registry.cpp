/*
 * Ties the FlickGesture type to its name in the given registry.
 */
#include "engine/platform/platform_components_registry.h"

#include "engine/platform/flick_gesture.h"

namespace engine {

void RegisterPlatformComponents(ComponentRegistry& registry) { registry.Register<FlickGesture>("FlickGesture"); }

}  // namespace engine
