/*
 * Makes the map screens available to the rest of the program. RegisterMapComponents first gives
 * the scene router a loader for the episode select, then enters the component classes of the map
 * screens into the registry, each under a text name. The headers are all needed because Register
 * is instantiated with each concrete class.
 */
#include "menus/map/map_components.h"

#include "foundation/scene/scene_router.h"
#include "menus/map/map_base_ui_view.h"
#include "menus/map/map_contents_views.h"
#include "menus/map/map_ui_data_model.h"
#include "menus/map/map_ui_manager.h"
#include "menus/map/map_ui_presenter.h"
#include "menus/map_select/map_page_selector.h"
#include "menus/map_select/map_select_base_view.h"
#include "menus/map_select/map_select_ui_manager.h"
#include "menus/map_select/map_select_ui_presenter.h"

// Call this before anything routes to the episode select or looks up one of these classes by name.
void RegisterMapComponents(engine::ComponentRegistry& registry) {
    // Home's map button reaches the episode select through the router.
    SceneRouter::RegisterScreenLoad(GameScenes::MapSelectUIManager, [](float) { MapSelectUIManager::LoadScene(); });
    // In each line the string repeats the class name. Text that refers to a component by name does
    // not follow a C++ rename, so keep both in step when changing one.
    registry.Register<MapSelectUIManager>("MapSelectUIManager");
    registry.Register<MapSelectUIPresenter>("MapSelectUIPresenter");
    registry.Register<MapSelectUIDataModel>("MapSelectUIDataModel");
    registry.Register<MapSelectBaseView>("MapSelectBaseView");
    registry.Register<MapEpisodeButton>("MapEpisodeButton");
    registry.Register<MapEpisodeButtonPointerController>("MapEpisodeButtonPointerController");
    registry.Register<MapPageSelector>("MapPageSelector");
    registry.Register<MapUIManager>("MapUIManager");
    registry.Register<MapUIDataModel>("MapUIDataModel");
    registry.Register<MapUIPresenter>("MapUIPresenter");
    registry.Register<MapStageEpisodeData>("MapStageEpisodeData");
    registry.Register<MapBaseUIView>("MapBaseUIView");
    registry.Register<MapStageEpisodeManager>("MapStageEpisodeManager");
    registry.Register<MapStageButtonManager>("MapStageButtonManager");
    registry.Register<MapStageButton>("MapStageButton");
    registry.Register<MapStageButtonStarArea>("MapStageButtonStarArea");
    registry.Register<MapContentsReadyUIView>("MapContentsReadyUIView");
    registry.Register<MapContentsReadyMissionInfoManager>("MapContentsReadyMissionInfoManager");
    registry.Register<MapChangeButtonPanel>("MapChangeButtonPanel");
    registry.Register<MapChangeButtonCell>("MapChangeButtonCell");
    registry.Register<MapContentsButtonSelectTableViewController>("MapContentsButtonSelectTableViewController");
    registry.Register<MapContentsButtonSelectUIView>("MapContentsButtonSelectUIView");
    registry.Register<MapButtonStatusItem>("MapButtonStatusItem");
    registry.Register<MapContentsButtonConfirmUIView>("MapContentsButtonConfirmUIView");
}
