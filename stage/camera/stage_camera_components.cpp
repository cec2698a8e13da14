#include "stage/camera/stage_camera_components.h"

#include "stage/camera/game_camera_controller.h"
#include "stage/field/field_loop_parts.h"
#include "stage/field/fit_street_loop_manager.h"
#include "stage/field/fit_street_model.h"
#include "stage/field/fit_street_resource_loader.h"
#include "stage/field/fit_street_ui_presenter.h"
#include "stage/field/fit_street_ui_view.h"
#include "stage/field/random_field_loop_parts.h"

void RegisterStageCameraFieldComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameCameraController>("GameCameraController");
    registry.Register<FieldLoopParts>("FieldLoopParts");
    registry.Register<RandomFieldLoopParts>("RandomFieldLoopParts");
    registry.Register<FitStreetLoopManager>("FitStreetLoopManager");
    registry.Register<FitStreetModel>("FitStreetModel");
    registry.Register<FitStreetResourceLoader>("FitStreetResourceLoader");
    registry.Register<FitStreetUIView>("FitStreetUIView");
    registry.Register<FitStreetUIPresenter>("FitStreetUIPresenter");
}
