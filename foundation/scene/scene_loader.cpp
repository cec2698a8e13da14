/*
 * Finds or makes the one SceneTransitionManager and passes scene change requests and event
 * subscriptions to it. The calls reach it through TransitionManager(), which fills a shared static
 * reference on first need. Without a world there is no manager: loads are logged and dropped, Open
 * does nothing, and the events answer at once.
 */
#include "foundation/scene/scene_loader.h"

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/rx/sources.h"
#include "foundation/scene/scene_transition_manager.h"

// Runs before StartTransaction, while currentGameScene() still names the scene being left.
std::unique_ptr<SceneDataPack> SceneLoader::WithDefault(std::unique_ptr<SceneDataPack> data,
                                                        const OptionalSceneList& additiveLoadScenes) {
    if (data) return data;
    SceneTransitionManager* m = TransitionManager();
    GameScenes current = m != nullptr ? m->currentGameScene() : GameScenes::BootScene;
    return std::make_unique<DefaultSceneDataPack>(current, additiveLoadScenes);
}

void SceneLoader::LoadScene(GameScenes scene, std::unique_ptr<SceneDataPack> data, OptionalSceneList additiveLoadScenes,
                            bool autoMove, engine::Color fadeColor) {
    SceneTransitionManager* m = TransitionManager();
    if (m == nullptr) {
        engine::Log::Dev("SceneLoader: no world to change scenes in");
        return;
    }
    // Reads the additive list before the next statement moves it away; swapping the two would give
    // the default pack an emptied list.
    data = WithDefault(std::move(data), additiveLoadScenes);
    m->StartTransaction(scene, std::move(data), std::move(additiveLoadScenes), autoMove, fadeColor);
}

void SceneLoader::LoadScene(GameScenes scene, float duration, std::unique_ptr<SceneDataPack> data,
                            OptionalSceneList additiveLoadScenes, bool autoMove, engine::Color fadeColor) {
    SceneTransitionManager* m = TransitionManager();
    if (m == nullptr) {
        engine::Log::Dev("SceneLoader: no world to change scenes in");
        return;
    }
    data = WithDefault(std::move(data), additiveLoadScenes);
    m->StartTransaction(scene, std::move(data), std::move(additiveLoadScenes), autoMove, duration, fadeColor);
}

void SceneLoader::Open() {
    if (SceneTransitionManager* m = TransitionManager()) m->Open();
}

void SceneLoader::Open(float duration) {
    if (SceneTransitionManager* m = TransitionManager()) m->Open(duration);
}

// With no manager the fallback fires on subscription, so a caller waiting for the event is not
// left hanging.
engine::rx::Observable<engine::rx::Unit> SceneLoader::OnScenesLoaded() {
    SceneTransitionManager* m = TransitionManager();
    return m != nullptr ? m->onAllScenesLoaded() : engine::rx::Return();
}

engine::rx::Observable<engine::rx::Unit> SceneLoader::OnTransitionFinished() {
    SceneTransitionManager* m = TransitionManager();
    return m != nullptr ? m->onTransitionAnimationFinished() : engine::rx::Return();
}

bool SceneLoader::IsTransitionRunning() {
    SceneTransitionManager* m = TransitionManager();
    return m != nullptr && m->isRunning();
}

// An empty reference is looked up again on each call, so a call made before the world exists does
// not spoil later ones.
SceneTransitionManager* SceneLoader::TransitionManager() {
    if (!_TransitionManager) Initialize();
    return _TransitionManager.Get();
}

// The template is copied only when no manager is alive, which keeps a second transition object
// from appearing after Reset().
void SceneLoader::Initialize() {
    if (engine::World::Current() == nullptr) return;
    if (!SingletonAsComponent<SceneTransitionManager>::IsAlive()) {
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>(TRANSITION_DRAWER_PATH);
        if (t != nullptr) {
            engine::Instantiate(*t);
        } else {
            engine::Log::Dev(std::string("SceneLoader: no template at ") + TRANSITION_DRAWER_PATH +
                             "; scene changes run without a fade");
        }
    }
    _TransitionManager = engine::Ref<SceneTransitionManager>(SingletonAsComponent<SceneTransitionManager>::Instance());
}

// Frees the pack, so pointers taken from PreviousSceneData() end here. The manager object itself
// is not destroyed, only forgotten.
void SceneLoader::Reset() {
    _previousSceneData.reset();
    _TransitionManager.Reset();
}
