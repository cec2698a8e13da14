// One place that knows how each screen is loaded: its main scene, the additive
// scenes that come with it, whether it fades in by itself, and the typed data
// it is handed. Every manager's static load operation comes through here, so a
// screen starts another by its scene id without including that screen's code.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/game_scenes.h"
#include "common/stage_boot_info.h"
#include "engine/math/color.h"

class SceneRouter {
public:
    // The KIV top with its additive views.
    static void LoadKIVTop(float duration, engine::Color fadeColor);
    // The KIV top's scene files: its main scene, then its additive views.
    static std::vector<std::string> KIVTopScenePaths();
    // Starts reading those files ahead (the start screen leaves for the KIV top).
    static void PrefetchKIVTop();
    // The thank-you screen; it fades in by itself.
    static void LoadThankYou(float fadeDuration);
    // A stage scene with the HUD, pause, result and tap-to-continue scenes.
    static void LoadStage(std::unique_ptr<StageBootInfo> bootInfo, GameScenes stageScene);

    static const std::vector<GameScenes>& KIVTopAdditiveScenes();
    static const std::vector<GameScenes>& StageAdditiveScenes();

    // The home screen with its eleven additive scenes.
    static void LoadHome(float duration, engine::Color fadeColor);
    static const std::vector<GameScenes>& HomeAdditiveScenes();

    // A regular menu screen asked for by its manager's scene id, fading out
    // over `duration` in black: the screen's own load operation when one is
    // registered (the home screen's is built in). A screen with no load
    // operation is reported and nothing changes. Traced as "router".
    using ScreenLoad = std::function<void(float duration)>;
    static void RegisterScreenLoad(GameScenes scene, ScreenLoad load);
    static bool RequestScreen(GameScenes scene, float duration);

    // The boot information of the stage now loaded, or null when the last
    // change that loaded its main scene handed on none.
    static const StageBootInfo* stageBootInfo();

private:
    static std::map<GameScenes, ScreenLoad>& ScreenLoads();
};
