/*
 * Leads from the stage-clear view to the save purely through view events. Bind subscribes to both
 * views and then enters the stage view. Each exit sets its own flag, and OnBothExited saves when
 * the second one arrives.
 */
#include "stage/result_screen/result_ui_presenter.h"

#include "engine/core/log.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"

using engine::rx::Unit;

void ResultUIPresenter::Bind(const ResultUIViewList& viewList, IResultUIDataModel& dataModel) {
    _viewList = viewList;
    _dataModel = &dataModel;
    ResultStageClearUIView* stageView = _viewList.stageResultView();
    NextTapUIView* nextTap = _viewList.nextTapView();
    if (stageView == nullptr || nextTap == nullptr) {
        // Without both views nothing can lead to the save: save at once so the stage still leaves.
        engine::Log::Dev("ResultUIPresenter: a result view is missing; saving without showing the result");
        dataModel.Save();
        return;
    }
    auto& bag = disposables();
    nextTap->onTap()
        .Subscribe([this, nextTap](Unit) {
            SoundPlayer::Play(Symbol::Sound::SE_UI_Decision);
            if (_activeScene != nullptr) _activeScene->Exit();
            nextTap->Exit();
        })
        .AddTo(bag);
    // First ends the subscription after one exit, so a repeated exit event cannot start a second
    // save.
    stageView->onExitComplete()
        .First()
        .Subscribe([this](Unit) {
            _stageViewExited = true;
            OnBothExited();
        })
        .AddTo(bag);
    nextTap->onExitComplete()
        .First()
        .Subscribe([this](Unit) {
            _nextTapExited = true;
            OnBothExited();
        })
        .AddTo(bag);
    stageView->onShowNextToTap()
        .Subscribe([nextTap](Unit) {
            engine::Trace::Write("result", "view NextTap");
            nextTap->Entry({});
        })
        .AddTo(bag);
    // Entered only after all subscriptions are in place, so that no event raised during Entry is
    // missed.
    stageView->Entry(std::any(dataModel.stageResultEntryInfo()));
    _activeScene = stageView;
}

void ResultUIPresenter::OnBothExited() {
    // The views may leave in either order: the first exit finds the other flag unset and returns,
    // the second gets through.
    if (!_stageViewExited || !_nextTapExited || _dataModel == nullptr) return;
    _dataModel->Save();
}
