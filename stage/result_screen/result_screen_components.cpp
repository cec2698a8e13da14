/*
 * Enters the component classes of the result screen in a component registry, each under a string
 * name. It covers the manager and presenter, the views, and the smaller widgets the views refer
 * to.
 */
#include "stage/result_screen/result_screen_components.h"

#include "engine/core/component_registry.h"
#include "stage/result_screen/result_collection_item_get_ui_view.h"
#include "stage/result_screen/result_collection_ui_view.h"
#include "stage/result_screen/result_get_collection.h"
#include "stage/result_screen/result_get_collection_icon.h"
#include "stage/result_screen/result_get_item.h"
#include "stage/result_screen/result_level_up_slot_item.h"
#include "stage/result_screen/result_level_up_ui_view.h"
#include "stage/result_screen/result_mission_clear_ui_view.h"
#include "stage/result_screen/result_otakara_item_get_ui_view.h"
#include "stage/result_screen/result_otakara_show_otakara_box_ui_view.h"
#include "stage/result_screen/result_otakara_ui_view.h"
#include "stage/result_screen/result_stage_clear_ui_view.h"
#include "stage/result_screen/result_ui_manager.h"
#include "stage/result_screen/result_ui_presenter.h"

// Keeps no state of its own; everything goes into the registry passed in. A new component of this
// screen needs its header included above and a line here.
void RegisterResultScreenComponents(engine::ComponentRegistry& registry) {
    // The name is a separate string, not derived from the template argument, so renaming a class
    // leaves the registered name as it was.
    registry.Register<ResultUIManager>("ResultUIManager");
    registry.Register<ResultUIPresenter>("ResultUIPresenter");
    registry.Register<ResultStageClearUIView>("ResultStageClearUIView");
    registry.Register<ResultMissionClearUIView>("ResultMissionClearUIView");
    // Row and item widgets are components in their own right, so they need entries besides the
    // view that references them.
    registry.Register<ResultMissionClearMissionItem>("ResultMissionClearMissionItem");
    registry.Register<ResultCollectionUIView>("ResultCollectionUIView");
    registry.Register<ResultCollectionItemGetUIView>("ResultCollectionItemGetUIView");
    registry.Register<ResultGetCollection>("ResultGetCollection");
    registry.Register<ResultGetCollectionIcon>("ResultGetCollectionIcon");
    registry.Register<ResultLevelUpUIView>("ResultLevelUpUIView");
    registry.Register<ResultLevelUpSlotItem>("ResultLevelUpSlotItem");
    registry.Register<ResultOtakaraUIView>("ResultOtakaraUIView");
    registry.Register<ResultOtakaraShowOtakaraBoxUIView>("ResultOtakaraShowOtakaraBoxUIView");
    registry.Register<ResultOtakaraItemGetUIView>("ResultOtakaraItemGetUIView");
    registry.Register<ResultGetItem>("ResultGetItem");
}
