// The speech balloon's components and its timeline track and clip kinds.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterTextWindowComponents(engine::ComponentRegistry& registry);
