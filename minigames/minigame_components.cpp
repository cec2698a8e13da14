/*
 * Binds the minigames' component classes to the names under which the registry knows them, in one
 * function that has to run before a scene using those components is loaded.
 */
#include "minigames/minigame_components.h"

#include "minigames/ahoge/mini_game_ahoge.h"
#include "minigames/frame/mini_game_drag_speed_recorder.h"
#include "minigames/frame/mini_game_pause_button.h"
#include "minigames/frame/mini_game_pause_ui_view.h"
#include "minigames/frame/mini_game_result_ui_view.h"
#include "minigames/jump/minigame_jump_camera.h"
#include "minigames/jump/minigame_jump_ft.h"
#include "minigames/jump/minigame_jump_pom.h"
#include "minigames/jump/minigame_jump_scene_manager.h"
#include "minigames/kematome/mini_game_kematome_manager.h"
#include "minigames/rocket/mini_game_rocket_cameras.h"
#include "minigames/rocket/mini_game_rocket_manager.h"
#include "minigames/rocket/mini_game_rocket_timer.h"
#include "minigames/toy/mini_game_toy_button_recognizer.h"
#include "minigames/toy/mini_game_toy_button_se.h"
#include "minigames/toy/mini_game_toy_button_ui.h"

// The registry is filled in place and nothing is returned. A new scene component of a minigame
// needs its header above and a line here; a class that is merely used from C++ does not.
void RegisterMiniGameComponents(engine::ComponentRegistry& registry) {
    // In each line the string repeats the class name exactly. The compiler checks the type but not
    // the string, so a slip in the text would build and show up only when the name is looked up.
    registry.Register<MiniGamePauseButton>("MiniGamePauseButton");
    registry.Register<MiniGamePauseUIView>("MiniGamePauseUIView");
    registry.Register<MiniGameResultUIView>("MiniGameResultUIView");
    registry.Register<MiniGameDragSpeedRecorder>("MiniGameDragSpeedRecorder");
    registry.Register<MiniGameToyButtonRecognizer>("MiniGameToyButtonRecognizer");
    registry.Register<MiniGameToyButtonUI>("MiniGameToyButtonUI");
    registry.Register<MiniGameToyButtonSE>("MiniGameToyButtonSE");
    registry.Register<MiniGameToyButtonSpriteChanger>("MiniGameToyButtonSpriteChanger");
    // The jump classes mix the spellings Minigame and MiniGame. The strings follow each class as
    // it is written, so they must not be made uniform on one side only.
    registry.Register<MinigameJumpSceneManager>("MinigameJumpSceneManager");
    registry.Register<MinigameJumpUI>("MinigameJumpUI");
    registry.Register<MiniGameJumpUITryMoveAnimeEventListener>("MiniGameJumpUITryMoveAnimeEventListener");
    registry.Register<MinigameJumpGuruGuruRecognizer>("MinigameJumpGuruGuruRecognizer");
    registry.Register<MinigameJumpPomController>("MinigameJumpPomController");
    registry.Register<MinigamePomModelController>("MinigamePomModelController");
    registry.Register<MinigameJumpPomAnmEventListener>("MinigameJumpPomAnmEventListener");
    registry.Register<MiniGameJumpModifyCenterOfMass>("MiniGameJumpModifyCenterOfMass");
    registry.Register<MinigameJumpFT>("MinigameJumpFT");
    registry.Register<MiniGameJumpFTBehaviourJizou>("MiniGameJumpFTBehaviourJizou");
    registry.Register<MiniGameJumpFTBehaviourYoichi>("MiniGameJumpFTBehaviourYoichi");
    registry.Register<MiniGameJumpFTBehaviourPylon>("MiniGameJumpFTBehaviourPylon");
    registry.Register<MinigameJumpCamera>("MinigameJumpCamera");
    registry.Register<MiniGameRocketManager>("MiniGameRocketManager");
    registry.Register<MiniGameRocketTimer>("MiniGameRocketTimer");
    registry.Register<MiniGameRocketUIManager>("MiniGameRocketUIManager");
    registry.Register<MiniGameRocketResultManager>("MiniGameRocketResultManager");
    // Both camera components come from the one header mini_game_rocket_cameras.h, yet each needs
    // its own entry, because a name stands for a single class.
    registry.Register<MiniGameRocketLowerCameraMove>("MiniGameRocketLowerCameraMove");
    registry.Register<MiniGameRocketMainCameraAdjust>("MiniGameRocketMainCameraAdjust");
    registry.Register<MiniGameKematomeManager>("MiniGameKematomeManager");
    registry.Register<MiniGameAhogeSceneManager>("MiniGameAhogeSceneManager");
    registry.Register<MiniGameAhogeGuruRecognizer>("MiniGameAhogeGuruRecognizer");
    registry.Register<MiniGameAhogeKeController>("MiniGameAhogeKeController");
    registry.Register<MiniGameAhogeFaceController>("MiniGameAhogeFaceController");
    registry.Register<MiniGameAhogeFaceAnimController>("MiniGameAhogeFaceAnimController");
}
