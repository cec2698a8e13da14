/*
 * Makes the toy screen reachable and its parts creatable by name: the router gets a load function
 * under the screen's scene id, and the registry gets each component type with its string key.
 */
#include "menus/toy/toy_components.h"

#include "foundation/scene/scene_router.h"
#include "menus/toy/toy_ui_manager.h"
#include "menus/toy/toy_views.h"

// The load function captures nothing, so it may be kept and called long after this function has
// returned; the router's duration is passed on unchanged.
void RegisterToyComponents(engine::ComponentRegistry& registry) {
    // Home's toy link reaches the toy screen through the router.
    SceneRouter::RegisterScreenLoad(GameScenes::ToyUIManager, [](float duration) { ToyUIManager::LoadScene(duration); });
    // Each key is spelled like its class, but it is a plain string: renaming a class leaves the
    // key as it was, and a new toy component needs its own line here.
    registry.Register<ToyUIManager>("ToyUIManager");
    registry.Register<ToyUIPresenter>("ToyUIPresenter");
    registry.Register<ToyBaseUIDataModel>("ToyBaseUIDataModel");
    registry.Register<ToyBaseUIView>("ToyBaseUIView");
    registry.Register<ToyBaseButton>("ToyBaseButton");
    registry.Register<ToyQRContentsResultUIView>("ToyQRContentsResultUIView");
    registry.Register<ToyQRContentsResultGetItem>("ToyQRContentsResultGetItem");
    registry.Register<ToyQRContentsResultTransitionButton>("ToyQRContentsResultTransitionButton");
    registry.Register<ToyButtonContentsUIView>("ToyButtonContentsUIView");
    registry.Register<ToyButtonUIView>("ToyButtonUIView");
    registry.Register<ToyButtonItem>("ToyButtonItem");
    registry.Register<ToyButtonContentsConfirmUIView>("ToyButtonContentsConfirmUIView");
    registry.Register<ToyMiniGameContentsUIView>("ToyMiniGameContentsUIView");
    registry.Register<ToyMiniGameContentsConfirmUIView>("ToyMiniGameContentsConfirmUIView");
    registry.Register<ToyQRContentsConfirmUIView>("ToyQRContentsConfirmUIView");
    registry.Register<ToyQRContentsFailUIView>("ToyQRContentsFailUIView");
    registry.Register<ToyButtonIconProvider>("ToyButtonIconProvider");
}
