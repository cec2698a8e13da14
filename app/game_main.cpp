/*
 * Joins the game's features to the engine and brings the game up to its start scene.
 * RegisterGameComponents fills the registry it is given, RegisterGameStartupHooks files handlers
 * under two phases, and BootGame runs those phases around the loading of the start scene. BootGame
 * registers no hooks itself, so a caller that wants them to run has to register them first.
 */
#include "app/game_main.h"

#include "actions/goal_fit/goal_fit_registration.h"
#include "actions/hair_line/hair_line_registration.h"
#include "actions/ride/balloon_dog_cannon_registration.h"
#include "actions/shot_target/shot_components.h"
#include "actions/ride/kart/ride_fit_kart_registration.h"
#include "actions/ride/ninja/ride_fit_ninja_registration.h"
#include "engine/core/app_folders.h"
#include "engine/assets/engine_components.h"
#include "engine/draw/draw_color.h"
#include "engine/core/log.h"
#include "engine/core/startup_hooks.h"
#include "data/backend/local_save_system.h"
#include "data/root/larder_data_base.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "enemies/enemy_registration.h"
#include "foundation/graphics/graphics_components.h"
#include "foundation/graphics/graphics_settings.h"
#include "foundation/graphics/letter_box.h"
#include "foundation/input/input_registration.h"
#include "foundation/effect/effect_registration.h"
#include "foundation/pool/pool_registration.h"
#include "foundation/scene/scene_loader_components.h"
#include "foundation/sound/sound_registration.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/logo_ui_manager.h"
#include "foundation/startup/startup_components.h"
#include "foundation/startup/ui_camera.h"
#include "foundation/startup/ui_manager.h"
#include "foundation/text_window/text_window_registration.h"
#include "foundation/timeline/timeline_registration.h"
#include "foundation/ui/ui_framework_components.h"
#include "menus/kiv_data.h"
#include "menus/kiv_top/kiv_top_components.h"
#include "menus/map/map_components.h"
#include "menus/toy/toy_components.h"
#include "menus/button/button_components.h"
#include "menus/scenario/scenario_components.h"
#include "menus/widgets/menu_bar_components.h"
#include "menus/home/home_components.h"
#include "minigames/minigame_components.h"
#include "player/aim/player_cursor.h"
#include "player/collision/player_collision.h"
#include "player/contact/player_contact_registration.h"
#include "player/player.h"
#include "player/path/player_tracks_prefab_creator.h"
#include "player/presentation/effect/player_effect_registration.h"
#include "player/presentation/player_presentation_registration.h"
#include "stage/camera/stage_camera_components.h"
#include "stage/coin/stage_object_components.h"
#include "stage/level/stage_service_components.h"
#include "stage/manager/stage_manager.h"
#include "stage/result_screen/result_screen_components.h"

// Each feature lists its own component types in its own function, and this one only passes the
// registry on. A new feature needs its header included above and its call added here.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    engine::draw::RegisterDrawComponents(registry);
    RegisterStartupComponents(registry);
    RegisterDataComponents(registry);
    RegisterGraphicsComponents(registry);
    RegisterSceneLoaderComponents(registry);
    RegisterUiFrameworkComponents(registry);
    RegisterTimelineComponents(registry);
    RegisterTextWindowComponents(registry);
    RegisterInputComponents(registry);
    RegisterSoundComponents(registry);
    RegisterPoolComponents(registry);
    RegisterEffectComponents(registry);
    RegisterStageServiceComponents(registry);
    RegisterStageObjectComponents(registry);
    RegisterShotComponents(registry);
    RegisterHairLineComponents(registry);
    RegisterGoalFitComponents(registry);
    RegisterBalloonDogCannonRideComponents(registry);
    RegisterRideFitKartComponents(registry);
    RegisterRideFitNinjaComponents(registry);
    RegisterStageManagerComponents(registry);
    RegisterStageCameraFieldComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterPlayerPathComponents(registry);
    RegisterPlayerCollisionComponents(registry);
    RegisterPlayerAimComponents(registry);
    RegisterPlayerContactComponents(registry);
    RegisterPlayerPresentationComponents(registry);
    RegisterPlayerEffectComponents(registry);
    RegisterEnemyComponents(registry);
    RegisterResultScreenComponents(registry);
    RegisterKIVTopComponents(registry);
    RegisterMiniGameComponents(registry);
    RegisterScenarioComponents(registry);
    RegisterMenuBarComponents(registry);
    RegisterHomeComponents(registry);
    RegisterMapComponents(registry);
    RegisterToyComponents(registry);
    RegisterButtonComponents(registry);
}

// Hands over function pointers, each with a phase and a readable name; BootGame runs them later,
// phase by phase. A handler that needs objects of the start scene belongs in
// AfterFirstSceneLoaded, because the other phase runs before that scene is loaded.
void RegisterGameStartupHooks() {
    using engine::StartupPhase;
    engine::RegisterStartupHook(StartupPhase::BeforeFirstScene, &SoundResourceManager::OnGameStart,
                                "SoundResourceManager.OnGameStart");
    engine::RegisterStartupHook(StartupPhase::BeforeFirstScene, &UICamera::OnGameStart, "UICamera.OnGameStart");
    engine::RegisterStartupHook(StartupPhase::BeforeFirstScene, &InputBlockCanvas::OnGameStart,
                                "InputBlockCanvas.OnGameStart");
    engine::RegisterStartupHook(StartupPhase::BeforeFirstScene, &UIManager::OnGameStart, "UIManager.OnGameStart");
    engine::RegisterStartupHook(StartupPhase::BeforeFirstScene, &LetterBox::OnGameStart, "LetterBox.OnGameStart");
    engine::RegisterStartupHook(StartupPhase::BeforeFirstScene, &FoundationSystem::OnStartGame,
                                "FoundationSystem.OnStartGame");
    engine::RegisterStartupHook(StartupPhase::BeforeFirstScene, &KIVData::OnGameStart, "KIVData.OnGameStart");
    engine::RegisterStartupHook(StartupPhase::BeforeFirstScene, &DamageAttackRateDatabase::OnGameStart,
                                "DamageAttackRateDatabase.OnGameStart");

    // Filed under the later phase, so it runs once the start scene is loaded and its manager has
    // been found.
    engine::RegisterStartupHook(StartupPhase::AfterFirstSceneLoaded, &GraphicsSettings::SetupDefaultSettings,
                                "GraphicsSettings.SetupDefaultSettings");
}

// True means that both phases ran and the start scene is up with its manager. On false the first
// phase has already run and is not undone here, the second has not, and the reason is in the log.
bool BootGame(engine::World& world, engine::SceneManager& scenes) {
    // The app name, the controller loader and the data base are set up before the first hook, so
    // the hooks and the start scene find them in place.
    engine::AppFolders::SetAppName(kAppName);
    InstallAnimatorControllerLoader();
    LarderDataBase::Install();
    // These handlers run before the start scene exists and cannot look for its objects.
    engine::StartupHooks::Run(engine::StartupPhase::BeforeFirstScene);
    // The scene must be loaded within this call, as the search for its manager follows at once. A
    // null result ends the start before that search.
    if (scenes.LoadSceneNow(kStartScene) == nullptr) {
        engine::Log::Dev(std::string("pom: the start scene ") + kStartScene + " could not be loaded");
        return false;
    }
    // Without its manager the start scene would show for good.
    if (world.FindObjectOfType<LogoUIManager>() == nullptr) {
        // Gives the scene's path rather than its bare name, which leads a reader of the log to the
        // data concerned.
        engine::Log::Dev("pom: " + engine::SceneManager::ScenePath(kStartScene) + ": the start scene has no LogoUIManager");
        return false;
    }
    // Reached only after both checks, so handlers of this phase can count on the loaded scene and
    // its LogoUIManager.
    engine::StartupHooks::Run(engine::StartupPhase::AfterFirstSceneLoaded);
    return true;
}
