/*
 * Declares the hook that adds the timeline components to a component registry.
 */
#pragma once

namespace engine {
class ComponentRegistry;
void RegisterTimelineComponents(ComponentRegistry& registry);
}  // namespace engine
