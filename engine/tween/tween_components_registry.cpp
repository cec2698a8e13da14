/*
 * Makes PathTween creatable by name through the registry it is given.
 */
#include "engine/tween/tween_components_registry.h"

#include "engine/tween/path_tween.h"

namespace engine {

void RegisterTweenComponents(ComponentRegistry& registry) { registry.Register<PathTween>("PathTween"); }

}  // namespace engine
