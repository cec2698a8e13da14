/*
 * Registers the transition manager and the screen fade under the names by which the template's
 * data finds them.
 */
#include "foundation/scene/scene_loader_components.h"

#include "foundation/scene/scene_transition_manager.h"
#include "foundation/scene/screen_transition.h"

void RegisterSceneLoaderComponents(engine::ComponentRegistry& registry) {
    registry.Register<SceneTransitionManager>("SceneTransitionManager");
    registry.Register<ScreenTransition>("ScreenTransition");
}
