// The static entry of every scene change. The transition object (template
// "Utility/SceneLoader/TransitionDrawer") is made on first need and kept for the
// rest of the run.
#pragma once

#include <memory>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"
#include "common/game_scenes.h"
#include "common/scene_data_pack.h"

class SceneTransitionManager;

class SceneLoader {
public:
    static constexpr const char* TRANSITION_DRAWER_PATH = "Utility/SceneLoader/TransitionDrawer";

    // No data pack hands on a DefaultSceneDataPack of the scene being left and
    // `additiveLoadScenes`. Dropped while a change runs.
    static void LoadScene(GameScenes scene, std::unique_ptr<SceneDataPack> data, OptionalSceneList additiveLoadScenes,
                          bool autoMove, engine::Color fadeColor);
    static void LoadScene(GameScenes scene, float duration, std::unique_ptr<SceneDataPack> data,
                          OptionalSceneList additiveLoadScenes, bool autoMove, engine::Color fadeColor);

    static void Open();
    static void Open(float duration);

    static engine::rx::Observable<engine::rx::Unit> OnScenesLoaded();
    static engine::rx::Observable<engine::rx::Unit> OnTransitionFinished();
    static bool IsTransitionRunning();

    // The data pack of the last change (null before the first); owned by the loader.
    static SceneDataPack* PreviousSceneData() { return _previousSceneData.get(); }

    // The manager in use, made on first need; null without a world.
    static SceneTransitionManager* TransitionManager();
    // Forgets the manager and the data pack (tests, a new world).
    static void Reset();

private:
    friend class SceneTransitionManager;
    static void Initialize();
    static std::unique_ptr<SceneDataPack> WithDefault(std::unique_ptr<SceneDataPack> data,
                                                      const OptionalSceneList& additiveLoadScenes);

    static inline std::unique_ptr<SceneDataPack> _previousSceneData;
    static inline engine::Ref<SceneTransitionManager> _TransitionManager;
};
