// Registers the stage's pickups, coin splashes, event switches, blob shadows,
// billboards and the ride-fit evaluator.
#pragma once

namespace engine {
class ComponentRegistry;
}

void RegisterStageObjectComponents(engine::ComponentRegistry& registry);
