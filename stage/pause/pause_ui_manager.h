// The pause screen's manager (scene PauseUIManager). Its one view, the window,
// lives in the additive scene PauseBaseUI.
#pragma once

#include <any>
#include <vector>

#include "engine/core/object.h"
#include "engine/rx/observable.h"
#include "common/game_scenes.h"
#include "stage/pause/i_pause_ui_data_model.h"
#include "stage/pause/pause_ui_presenter.h"
#include "stage/pause/pause_ui_view_list.h"

class PauseUIManager : public engine::Component {
public:
    using ViewList = PauseUIViewList;

    // {PauseBaseUI}.
    static const std::vector<GameScenes>& AdditiveUIViewScenes();

    void Serialize(engine::Archive& ar) { ar("_presenter", _presenter); }

    // Makes what the first Entry with `dataModel` needs (its entry record and the
    // input blocker), so opening the window later allocates nothing.
    void Prepare(const IPauseUIDataModel& dataModel);
    // Builds a new view list; the first call binds the presenter with it and the
    // model's isForceClose; then opens the window with the model's entry record.
    void Entry(const IPauseUIDataModel& dataModel);
    // false = resume, true = quit.
    engine::rx::Observable<bool> isFinished();

    PauseUIPresenter* presenter();
    const ViewList& viewList() const { return _viewList; }
    bool binded() const { return _binded; }

private:
    ViewList _viewList;
    engine::Ref<PauseUIPresenter> _presenter;
    std::any _entryInfo;  // the entry record of `_preparedFor`
    const IPauseUIDataModel* _preparedFor = nullptr;
    bool _binded = false;
};
