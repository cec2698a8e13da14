/*
 * Ties the class names found in scene data to the C++ types of the camera, cave-street and
 * looping-field components. One function fills the registry it is given and keeps no state of its
 * own, so it has to run before a scene that uses these names is loaded.
 */
#include "stage/camera/stage_camera_components.h"

#include "stage/camera/game_camera_audio_listener_locator.h"
#include "stage/camera/game_camera_param_sync.h"
#include "stage/camera/game_camera_render_switcher.h"
#include "stage/camera/game_camera_controller.h"
#include "stage/camera/game_camera_hint_area.h"
#include "stage/camera/player_cam_follow_posistion.h"
#include "stage/field/bg_far_loop_manager.h"
#include "stage/field/bg_far_loop_parts.h"
#include "stage/field/field_loop_parts.h"
#include "stage/field/fit_street_loop_manager.h"
#include "stage/field/fit_street_model.h"
#include "stage/field/fit_street_resource_loader.h"
#include "stage/field/fit_street_ui_presenter.h"
#include "stage/field/fit_street_ui_view.h"
#include "stage/field/random_field_loop_parts.h"

// A new component of this group needs its header included above and an entry here. No entry refers
// to another.
void RegisterStageCameraFieldComponents(engine::ComponentRegistry& registry) {
    registry.Register<GameCameraController>("GameCameraController");
    registry.Register<GameCameraHintArea>("GameCameraHintArea");
    // The string carries the same spelling as the class. It is a lookup key for stored data, so
    // respelling it here alone would leave existing scenes with a name that finds nothing.
    registry.Register<PlayerCamFollowPosistion>("PlayerCamFollowPosistion");
    registry.Register<GameCameraAudioListenerLocator>("GameCameraAudioListenerLocator");
    registry.Register<GameCameraParamSync>("GameCameraParamSync");
    registry.Register<GameCameraRenderSwitcher>("GameCameraRenderSwitcher");
    registry.Register<BGFarLoopManager>("BGFarLoopManager");
    registry.Register<BGFarLoopParts>("BGFarLoopParts");
    registry.Register<FieldLoopParts>("FieldLoopParts");
    registry.Register<RandomFieldLoopParts>("RandomFieldLoopParts");
    registry.Register<FitStreetLoopManager>("FitStreetLoopManager");
    registry.Register<FitStreetModel>("FitStreetModel");
    registry.Register<FitStreetResourceLoader>("FitStreetResourceLoader");
    registry.Register<FitStreetUIView>("FitStreetUIView");
    registry.Register<FitStreetUIPresenter>("FitStreetUIPresenter");
}
