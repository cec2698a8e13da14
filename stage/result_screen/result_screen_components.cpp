#include "stage/result_screen/result_screen_components.h"

#include "engine/core/component_registry.h"
#include "stage/result_screen/result_collection_ui_view.h"
#include "stage/result_screen/result_mission_clear_ui_view.h"
#include "stage/result_screen/result_stage_clear_ui_view.h"
#include "stage/result_screen/result_ui_manager.h"
#include "stage/result_screen/result_ui_presenter.h"

void RegisterResultScreenComponents(engine::ComponentRegistry& registry) {
    registry.Register<ResultUIManager>("ResultUIManager");
    registry.Register<ResultUIPresenter>("ResultUIPresenter");
    registry.Register<ResultStageClearUIView>("ResultStageClearUIView");
    registry.Register<ResultMissionClearUIView>("ResultMissionClearUIView");
    registry.Register<ResultMissionClearMissionItem>("ResultMissionClearMissionItem");
    registry.Register<ResultCollectionUIView>("ResultCollectionUIView");
}
