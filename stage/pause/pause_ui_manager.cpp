/*
 * Opens the pause window and passes on its outcome. Prepare can run ahead to cache the model's
 * entry record; Entry then fetches the view, binds the presenter on its first call and opens the
 * window. The outcome comes back through the presenter's stream.
 */
#include "stage/pause/pause_ui_manager.h"

#include "engine/core/log.h"
#include "engine/rx/sources.h"
#include "foundation/startup/input_block_canvas.h"

const std::vector<GameScenes>& PauseUIManager::AdditiveUIViewScenes() {
    static const std::vector<GameScenes> scenes{GameScenes::PauseBaseUI};
    return scenes;
}

PauseUIPresenter* PauseUIManager::presenter() {
    // A failed lookup is not remembered, so the next call searches again.
    if (!_presenter) _presenter = engine::Ref<PauseUIPresenter>(GetComponent<PauseUIPresenter>());
    return _presenter.Get();
}

void PauseUIManager::Prepare(const IPauseUIDataModel& dataModel) {
    _entryInfo = dataModel.pauseEntryInfo();
    _preparedFor = &dataModel;
    InputBlockCanvas::CreateInstance();
}

void PauseUIManager::Entry(const IPauseUIDataModel& dataModel) {
    // The cache is keyed by the model's address: a second Entry with the same model reuses the
    // record copied earlier.
    if (_preparedFor != &dataModel) {
        _entryInfo = dataModel.pauseEntryInfo();
        _preparedFor = &dataModel;
    }
    _viewList = ViewList::Fetch();
    PauseUIPresenter* p = presenter();
    // Binding happens once, so the first model's isForceClose holds for later calls too.
    if (!_binded) {
        if (p != nullptr) {
            p->Bind(_viewList, dataModel.isForceClose());
        } else {
            engine::Log::Dev("PauseUIManager: no presenter; the pause window reports nothing");
        }
        _binded = true;
    }
    PauseBaseUIView* view = _viewList.baseView.Get();
    if (view == nullptr) {
        engine::Log::Dev("PauseUIManager: the pause window is missing (scene PauseBaseUI not loaded)");
        return;
    }
    view->Entry(_entryInfo);
}

engine::rx::Observable<bool> PauseUIManager::isFinished() {
    PauseUIPresenter* p = presenter();
    // Without a presenter the caller still gets a stream it can subscribe to, but no value
    // arrives.
    return p != nullptr ? p->isFinished() : engine::rx::Never<bool>();
}
