// The timeline player component and the Nu.Timeline track and clip kinds.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterTimelineComponents(engine::ComponentRegistry& registry);
