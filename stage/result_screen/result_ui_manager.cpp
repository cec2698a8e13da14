/*
 * Takes the result screen from Entry to the end of the save. Entry finds the views in their loaded
 * scenes, shows the canvas and hands views and model to the presenter, which later makes the model
 * save. The model's report comes back to OnCompleteSave and goes on to the stage as onFinish. The
 * save subscription also tells whether the screen is still waiting, and both OnCompleteSave and
 * OnDestroy check it before they restore multi-touch.
 */
#include "stage/result_screen/result_ui_manager.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/ui/number_format.h"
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

void ResultUIManager::TraceFigures(const StageResult& result) {
    using engine::ui::Format;
    std::string line = Format("score {0:#,0} ", result.actualScore());
    line += result.forFitStreet() ? Format("dist {0}", result.distance()) : Format("time {0}", result.clearTime());
    line += Format(" coins {0} happy {1}", result.actualKanee(), result.rawScore());
    if (result.forFitStreet()) line += Format(" quota {0} rank {1}", result.fitStreetNorma(), result.fitStreetRank());
    engine::Trace::Write("result", line);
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
    // Set first, so that a Start that comes after Entry does not hide the canvas shown below.
    _entered = true;
    TraceFigures(dataModel.stageResultEntryInfo().stageReulst());
    _viewList = ViewList::Fetch();
    if (engine::ui::Canvas* canvas = _canvas.Get()) canvas->gameObject().SetActive(true);
    SetCamera(camera);
    ResultUIPresenter* presenter = _presenter.Get();
    if (presenter == nullptr) presenter = GetComponent<ResultUIPresenter>();
    // Must come before Bind and Save: Bind saves at once when a view is missing, and a report
    // raised during that call would be lost.
    _onSaveEventDisposer = dataModel.onCompleteSave().Subscribe([this](bool success) { OnCompleteSave(success); });
    // Also ahead of Bind, because a save that completes inside it turns multi-touch on again, and
    // this line would then leave it off.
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
        // The manager's own canvas is set through its reference after the loop.
        if (scene == GameScenes::ResultUIManager) continue;
        if (UIUtility::FindLoadedScene(scene) != nullptr) UIUtility::SetCanvasCamera(scene, camera);
    }
    if (engine::ui::Canvas* canvas = _canvas.Get()) UIUtility::SetCanvasCamera(*canvas, camera);
}

void ResultUIManager::OnCompleteSave(bool success) {
    // Only the first report counts, so onFinish is raised at most once.
    if (_onSaveEventDisposer.isDisposed()) return;
    _onSaveEventDisposer.Dispose();
    _saveSucceeded = success;
    // The screen leaves whatever the transaction said; a failure keeps its changes queued.
    SetMultiTouch(true);
    // Raised last, so a listener already finds saveSucceeded filled and multi-touch restored.
    _onFinish.OnNext();
}

void ResultUIManager::OnDestroy() {
    // A reported save has already disposed the subscription and restored multi-touch.
    if (_onSaveEventDisposer.isDisposed()) return;
    _onSaveEventDisposer.Dispose();
    SetMultiTouch(true);
}
