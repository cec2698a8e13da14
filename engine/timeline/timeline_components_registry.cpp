/*
 * Makes the playable director available to the component registry under the name
 * "PlayableDirector".
 */
#include "engine/timeline/timeline_components_registry.h"

#include "engine/core/component_registry.h"
#include "engine/timeline/playable_director.h"

namespace engine {

void RegisterTimelineComponents(ComponentRegistry& registry) {
    registry.Register<timeline::PlayableDirector>("PlayableDirector");
}

}  // namespace engine
