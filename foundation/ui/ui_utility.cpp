/*
 * Switches the camera a canvas renders through, directly or by way of a scene's view, and finds
 * loaded scenes by name.
 */
#include "foundation/ui/ui_utility.h"

#include <string>

#include "engine/core/log.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"

void UIUtility::SetCanvasCamera(engine::ui::Canvas& canvas, const CameraAsUICamera* camera) {
    // The cast gives null for no camera or one of another kind, and then nothing is deactivated.
    const auto* previous = dynamic_cast<const CameraAsUICamera*>(canvas.worldCamera());
    if (previous != nullptr && previous != camera) {
        engine::Camera* before = previous->camera();
        engine::Camera* after = camera != nullptr ? camera->camera() : nullptr;
        // Two wrappers may share one engine camera; switching it off then would blank the new view
        // too.
        if (before != nullptr && before != after) before->gameObject().SetActive(false);
    }
    canvas.SetWorldCamera(camera);
}

void UIUtility::SetCanvasCamera(GameScenes scene, const CameraAsUICamera* camera) {
    auto* view = GetUIViewFromScene<ISimpleAdditiveUISceneState>(scene);
    if (view == nullptr) {
        engine::Log::Dev("UIUtility: no view in scene '" + std::string(ToSceneName(scene)) + "' to set the camera of");
        return;
    }
    view->SetCamera(camera);
}

void UIUtility::SetCanvasCamera(const std::vector<GameScenes>& scenes, const CameraAsUICamera* camera) {
    // A scene without a view is logged and skipped; the remaining ones still get the camera.
    for (GameScenes s : scenes) SetCanvasCamera(s, camera);
}

engine::Scene* UIUtility::FindLoadedScene(GameScenes sceneName) {
    engine::World* world = engine::World::Current();
    if (world == nullptr) return nullptr;
    return world->FindScene(ToSceneName(sceneName));
}
