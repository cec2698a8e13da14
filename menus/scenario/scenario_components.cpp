/*
 * Registers the two cut-scene component types under their names, so that a ComponentRegistry can
 * tie each name to its type.
 */
#include "menus/scenario/scenario_components.h"

#include "engine/core/component_registry.h"
#include "menus/scenario/scenario_common_system.h"
#include "menus/scenario/scenario_manager.h"

void RegisterScenarioComponents(engine::ComponentRegistry& registry) {
    registry.Register<ScenarioManager>("ScenarioManager");
    registry.Register<ScenarioCommonSystem>("ScenarioCommonSystem");
}
