// UI camera and view lookups.
#pragma once

#include <vector>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "common/game_scenes.h"
#include "foundation/startup/ui_camera.h"

class UIUtility {
public:
    // When the canvas renders through another camera (not none and not `camera`),
    // that camera's object is deactivated; then the canvas uses `camera`.
    static void SetCanvasCamera(engine::ui::Canvas& canvas, const CameraAsUICamera* camera);
    // The scene's view (GetUIViewFromScene) gets the camera; the scene must be loaded.
    static void SetCanvasCamera(GameScenes scene, const CameraAsUICamera* camera);
    static void SetCanvasCamera(const std::vector<GameScenes>& scenes, const CameraAsUICamera* camera);

    // The loaded scene named after the member; null when it is not loaded.
    static engine::Scene* FindLoadedScene(GameScenes sceneName);

    // The first root object of the loaded scene, in root order, carrying a T; null
    // when the scene is not loaded or no root carries one.
    template <class T>
    static T* GetUIViewFromScene(GameScenes sceneName) {
        engine::Scene* scene = FindLoadedScene(sceneName);
        return scene != nullptr ? GetUIViewFromScene<T>(*scene) : nullptr;
    }
    template <class T>
    static T* GetUIViewFromScene(const engine::Scene& scene) {
        for (engine::GameObject* root : scene.rootObjects()) {
            if (root->destroyPending()) continue;
            if (T* t = root->GetComponent<T>()) return t;
        }
        return nullptr;
    }
};
