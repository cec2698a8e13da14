#include "menus/kiv_top_ui_manager.h"

#include "foundation/scene/scene_loader.h"

const std::vector<GameScenes>& KIV_TopUIManager::AdditiveUIViewScenes() {
    static const std::vector<GameScenes> scenes{
        GameScenes::KIV_TopBaseUI,           GameScenes::KIV_TopContentsConfirmUI,
        GameScenes::KIV_TopContentsTermsUI,  GameScenes::KIV_TopContentsPauseUI,
        GameScenes::KIV_TopContentsPriorUI,  GameScenes::KIV_TopContentsFitConfirmUI,
    };
    return scenes;
}

void KIV_TopUIManager::LoadScene(float duration, engine::Color fadeColor) {
    SceneLoader::LoadScene(GameScenes::KIV_TopUIManager, duration, nullptr, AdditiveUIViewScenes(), false, fadeColor);
}
