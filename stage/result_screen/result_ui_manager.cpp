#include "stage/result_screen/result_ui_manager.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "foundation/ui/ui_utility.h"

const std::vector<GameScenes>& ResultUIManager::ResultUIScenes() {
    static const std::vector<GameScenes> scenes{GameScenes::ResultUIManager, GameScenes::NextTap,
                                                GameScenes::ResultContentsStageClear};
    return scenes;
}

ResultUIViewList ResultUIViewList::Fetch() {
    ResultUIViewList list;
    list._stageResultView = engine::Ref<ResultStageClearUIView>(
        UIUtility::GetUIViewFromScene<ResultStageClearUIView>(GameScenes::ResultContentsStageClear));
    list._nextTapView = engine::Ref<NextTapUIView>(UIUtility::GetUIViewFromScene<NextTapUIView>(GameScenes::NextTap));
    return list;
}

void ResultUIManager::SetMultiTouch(bool enabled) {
    if (engine::IPlatform* p = engine::Platform::Current()) p->SetMultiTouchEnabled(enabled);
}

void ResultUIManager::Start() {
    // Hidden until Entry (which may come before this first frame).
    if (_entered) return;
    if (engine::ui::Canvas* canvas = _canvas.Get()) canvas->gameObject().SetActive(false);
}

void ResultUIManager::Entry(IResultUIDataModel& dataModel, const CameraAsUICamera* camera) {
    if (_entered) {
        engine::Log::Dev("ResultUIManager: Entry was called again; ignored");
        return;
    }
    _entered = true;
    _viewList = ViewList::Fetch();
    if (engine::ui::Canvas* canvas = _canvas.Get()) canvas->gameObject().SetActive(true);
    SetCamera(camera);
    ResultUIPresenter* presenter = _presenter.Get();
    if (presenter == nullptr) presenter = GetComponent<ResultUIPresenter>();
    _onSaveEventDisposer = dataModel.onCompleteSave().Subscribe([this](bool success) { OnCompleteSave(success); });
    SetMultiTouch(false);
    if (presenter != nullptr) {
        presenter->Bind(_viewList, dataModel);
    } else {
        engine::Log::Dev("ResultUIManager: no presenter; saving without showing the result");
        dataModel.Save();
    }
}

void ResultUIManager::SetCamera(const CameraAsUICamera* camera) {
    for (GameScenes scene : ResultUIScenes()) {
        if (scene == GameScenes::ResultUIManager) continue;
        if (UIUtility::FindLoadedScene(scene) != nullptr) UIUtility::SetCanvasCamera(scene, camera);
    }
    if (engine::ui::Canvas* canvas = _canvas.Get()) UIUtility::SetCanvasCamera(*canvas, camera);
}

void ResultUIManager::OnCompleteSave(bool success) {
    if (_onSaveEventDisposer.isDisposed()) return;
    _onSaveEventDisposer.Dispose();
    _saveSucceeded = success;
    // The screen leaves whatever the transaction said; a failure keeps its changes queued.
    SetMultiTouch(true);
    _onFinish.OnNext();
}

void ResultUIManager::OnDestroy() {
    if (_onSaveEventDisposer.isDisposed()) return;
    _onSaveEventDisposer.Dispose();
    SetMultiTouch(true);
}
