/*
 * Ties the component's type name to its class for the registry.
 */
#include "engine/draw/draw_color.h"

namespace engine::draw {

void RegisterDrawComponents(ComponentRegistry& registry) { registry.Register<DrawColor>("DrawColor"); }

}  // namespace engine::draw
