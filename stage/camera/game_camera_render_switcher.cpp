/*
 * Waits for the stage's event hub, then changes how two cameras share the picture when the first
 * goal fit is reported.
 */
#include "stage/camera/game_camera_render_switcher.h"

#include "engine/core/serialization.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/stage_manager.h"

void GameCameraRenderSwitcher::Serialize(engine::Archive& ar) {
    ar("_forBack", _forBack);
    ar("_main", _main);
}

void GameCameraRenderSwitcher::Start() {
    if (engine::Camera* back = _forBack.Get()) {
        back->SetEnabled(false);
        back->transform().ResetLocal();
    }
    Bind();
}

void GameCameraRenderSwitcher::Update() { Bind(); }

void GameCameraRenderSwitcher::Bind() {
    // Called again each frame until the stage manager and its hub exist; _bound keeps it to one
    // subscription.
    if (_bound || !StageManager::IsAlive()) return;
    GameEventDispatcher* hub = StageManager::Instance()->gameEvent();
    if (hub == nullptr) return;
    _bound = true;
    hub->onFirstFitGoal().Subscribe([this](engine::rx::Unit) { SwitchToGoalFit(); }).AddTo(disposables());
}

void GameCameraRenderSwitcher::SwitchToGoalFit() {
    _switched = true;
    if (engine::Camera* back = _forBack.Get()) back->SetEnabled(true);
    if (engine::Camera* main = _main.Get()) {
        // Clearing depth only leaves the back camera's picture in place under the main camera's.
        main->SetClearFlags(engine::CameraClearFlags::Depth);
        main->SetCullingMask(kGoalFitCullingMask);
    }
}
