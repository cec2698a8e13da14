/*
 * Turns a request for a screen into a SceneLoader call that carries the main scene, the additive
 * list, the fade settings and, for a stage, its boot data. RequestScreen is the entry by scene id:
 * it tries the registered loads, then the built-in home load, and otherwise returns false with
 * nothing loaded. The scene lists and the load table are function-local statics, built at first
 * use and shared by later calls. One KIV top list feeds both the load and the prefetch, which
 * keeps the two in step.
 */
#include "foundation/scene/scene_router.h"

#include "foundation/scene/scene_loader.h"

#include <string>
#include <string_view>

#include "engine/assets/json_prefetch.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"

const std::vector<GameScenes>& SceneRouter::KIVTopAdditiveScenes() {
    static const std::vector<GameScenes> scenes{
        GameScenes::KIV_TopBaseUI,           GameScenes::KIV_TopContentsConfirmUI,
        GameScenes::KIV_TopContentsTermsUI,  GameScenes::KIV_TopContentsPauseUI,
        GameScenes::KIV_TopContentsPriorUI,  GameScenes::KIV_TopContentsFitConfirmUI,
    };
    return scenes;
}

const std::vector<GameScenes>& SceneRouter::StageAdditiveScenes() {
    // The result scenes, the pause views, then the HUD and the pause manager.
    static const std::vector<GameScenes> scenes{
        GameScenes::ResultUIManager, GameScenes::NextTap,        GameScenes::ResultContentsStageClear,
        GameScenes::PauseBaseUI,     GameScenes::StageUI,        GameScenes::PauseUIManager,
    };
    return scenes;
}

void SceneRouter::LoadKIVTop(float duration, engine::Color fadeColor) {
    SceneLoader::LoadScene(GameScenes::KIV_TopUIManager, duration, nullptr, KIVTopAdditiveScenes(), false, fadeColor);
}

std::vector<std::string> SceneRouter::KIVTopScenePaths() {
    std::vector<std::string> paths{engine::SceneManager::ScenePath(std::string(ToSceneName(GameScenes::KIV_TopUIManager)))};
    for (GameScenes s : KIVTopAdditiveScenes()) paths.push_back(engine::SceneManager::ScenePath(std::string(ToSceneName(s))));
    return paths;
}

void SceneRouter::PrefetchKIVTop() {
    const std::vector<std::string> paths = KIVTopScenePaths();
    // The views borrow characters owned by `paths`, so it must outlive the call. It is also a
    // named local because begin() and end() have to come from the same vector.
    engine::PrefetchJsonAll(std::vector<std::string_view>(paths.begin(), paths.end()));
}

void SceneRouter::LoadThankYou(float fadeDuration) {
    SceneLoader::LoadScene(GameScenes::KIV_ThankyouforPlayingUI, fadeDuration, nullptr, std::nullopt, true,
                           engine::Color::white());
}

void SceneRouter::LoadStage(std::unique_ptr<StageBootInfo> bootInfo, GameScenes stageScene) {
    // The fade takes just red, green and blue from this colour, so an alpha of 0 still gives a
    // black fade.
    SceneLoader::LoadScene(stageScene, std::move(bootInfo), StageAdditiveScenes(), false,
                           engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
}

const StageBootInfo* SceneRouter::stageBootInfo() {
    // The result belongs to the pack, which the next scene change replaces, so ask again after a
    // change instead of keeping the pointer.
    const SceneDataPack* pack = SceneLoader::PreviousSceneData();
    return pack != nullptr ? pack->stageBootInfo() : nullptr;
}

const std::vector<GameScenes>& SceneRouter::HomeAdditiveScenes() {
    static const std::vector<GameScenes> scenes{
        GameScenes::HomeBaseUI,
        GameScenes::HomeContentsConfigUI,
        GameScenes::HomeContentsMissionUI,
        GameScenes::HomeContentsMissionConfirmUI,
        GameScenes::HomeContentsCollectionUI,
        GameScenes::HomeContentsCollectionConfirmUI,
        GameScenes::HomeContentsTalkUI,
        GameScenes::HomeContentsInProductionUI,
        GameScenes::HomeContentsToyUI,
        GameScenes::FrontMenu,
        GameScenes::StatusBar,
    };
    return scenes;
}

void SceneRouter::LoadHome(float duration, engine::Color fadeColor) {
    SceneLoader::LoadScene(GameScenes::HomeUIManager, duration, nullptr, HomeAdditiveScenes(), false, fadeColor);
}

std::map<GameScenes, SceneRouter::ScreenLoad>& SceneRouter::ScreenLoads() {
    static std::map<GameScenes, ScreenLoad> loads;
    return loads;
}

void SceneRouter::RegisterScreenLoad(GameScenes scene, ScreenLoad load) {
    // An empty function removes the entry, so the table never holds one and RequestScreen can call
    // what it finds without a test. Registering a scene again replaces its earlier load.
    if (load) {
        ScreenLoads()[scene] = std::move(load);
    } else {
        ScreenLoads().erase(scene);
    }
}

bool SceneRouter::RequestScreen(GameScenes scene, float duration) {
    const std::string name(ToSceneName(scene));
    engine::Trace::Write("router", "request " + name);
    // The table is searched before the built-in home load, so a load registered for HomeUIManager
    // takes its place. A true result means a load was asked for; the change itself can still be
    // dropped or fail later.
    auto it = ScreenLoads().find(scene);
    if (it != ScreenLoads().end()) {
        it->second(duration);
        return true;
    }
    if (scene == GameScenes::HomeUIManager) {
        LoadHome(duration, engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
        return true;
    }
    engine::Log::Dev("SceneRouter: the screen " + name + " has no load operation in this build; nothing changes");
    return false;
}
