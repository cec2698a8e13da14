#include "menus/map/map_ui_manager.h"

#include <cstdio>

#include "engine/core/log.h"
#include "foundation/scene/scene_loader.h"
#include "menus/scenario/scenario_manager.h"

const std::vector<GameScenes>& MapUIManager::AdditiveUIViewScenes() {
    static const std::vector<GameScenes> scenes{
        GameScenes::FrontMenu,
        GameScenes::StatusBar,
        GameScenes::MapBaseUI,
        GameScenes::MapContentsReadyUI,
        GameScenes::MapContentsButtonSelectUI,
        GameScenes::MapContentsButtonConfirmUI,
    };
    return scenes;
}

void MapUIManager::LoadScene(float duration, const std::optional<std::string>& episodeId) {
    if (std::optional<std::string> scenario = ScenarioManager::CheckBootEpisodeStartScenario(episodeId)) {
        ScenarioManager::LoadScene(scenario);
        return;
    }
    if (episodeId) _BootEpisodeId = *episodeId;
    char fade[32];
    std::snprintf(fade, sizeof fade, "%.2f", static_cast<double>(duration));
    engine::Trace::Write("map", "load " + _BootEpisodeId + ", fade " + fade + " s");
    SceneLoader::LoadScene(GameScenes::MapUIManager, duration, nullptr, AdditiveUIViewScenes(), false,
                           engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
}
