/*
 * Binds component type names to their classes, so that object templates can create them by name.
 * One function fills the registry it is given, group by group: HUD, pause screen, effects and
 * light, then field collisions.
 */
#include "stage/level/stage_service_components.h"

#include "engine/core/component_registry.h"
#include "stage/field_marker/on_field_collision.h"
#include "stage/field_marker/special_field_collision.h"
#include "stage/hud/normal_stage_ui_view.h"
#include "stage/hud/stage_ui_action_button.h"
#include "stage/hud/stage_ui_animation_controller.h"
#include "stage/hud/stage_ui_controller.h"
#include "stage/hud/stage_ui_life_gauge.h"
#include "stage/hud/stage_ui_manager.h"
#include "stage/hud/stage_ui_score_text.h"
#include "stage/level/simple_effect_manager.h"
#include "stage/level/stage_cam_effect_setter.h"
#include "stage/level/stage_common_effect_pool.h"
#include "stage/level/stage_light.h"
#include "stage/pause/map_contents_ready_mission_info.h"
#include "stage/pause/pause_base_ui_view.h"
#include "stage/pause/pause_ui_data_model_mock.h"
#include "stage/pause/pause_ui_manager.h"
#include "stage/pause/pause_ui_presenter.h"

// Must run on a registry before templates that use these types are instantiated from it. The
// string is what a template puts in its "type" field, as in "StageLight", so changing one breaks
// the data that names it.
void RegisterStageServiceComponents(engine::ComponentRegistry& registry) {
    registry.Register<StageUIManager>("StageUIManager");
    registry.Register<StageUIController>("StageUIController");
    registry.Register<StageUIActionButton>("StageUIActionButton");
    registry.Register<StageUIAnimationController>("StageUIAnimationController");
    registry.Register<StageUILifeGauge>("StageUILifeGauge");
    registry.Register<StageUIScoreText>("StageUIScoreText");
    registry.Register<NormalStageUIView>("NormalStageUIView");

    registry.Register<PauseUIManager>("PauseUIManager");
    registry.Register<PauseUIPresenter>("PauseUIPresenter");
    registry.Register<PauseBaseUIView>("PauseBaseUIView");
    registry.Register<PauseUIDataModelMock>("PauseUIDataModelMock");
    registry.Register<MapContentsReadyMissionInfo>("MapContentsReadyMissionInfo");

    // The base class and the derived pool each have an entry, because a template names the exact
    // class it wants.
    registry.Register<SimpleEffectManager>("SimpleEffectManager");
    registry.Register<StageCommonEffectPool>("StageCommonEffectPool");
    registry.Register<StageLight>("StageLight");
    registry.Register<StageCamEffectSetter>("StageCamEffectSetter");

    // StageManager has its own registration function beside its code, so a stage needs both calls.
    registry.Register<SpecialFieldCollision>("SpecialFieldCollision");
    registry.Register<OnFieldCollision>("OnFieldCollision");
}
