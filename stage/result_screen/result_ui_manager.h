// The result screen's manager (scene ResultUIManager), an additive scene of
// every stage. The stage's Result state builds the data model and calls Entry;
// onFinish is raised once the save has completed, whatever its result.
// Multi-touch is off from Entry until then.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "engine/ui/canvas.h"
#include "common/game_scenes.h"
#include "stage/result_screen/i_result_ui_data_model.h"
#include "stage/result_screen/result_ui_presenter.h"
#include "stage/result_screen/result_ui_view_list.h"

class CameraAsUICamera;

class ResultUIManager : public engine::Component {
public:
    using ViewList = ResultUIViewList;

    // ResultUIManager, NextTap, ResultContentsStageClear.
    static const std::vector<GameScenes>& ResultUIScenes();

    void Start() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar) {
        ar("_canvas", _canvas);
        ar("_presenter", _presenter);
    }

    // Once per run. The model must outlive the manager's scene.
    void Entry(IResultUIDataModel& dataModel, const CameraAsUICamera* camera);
    void SetCamera(const CameraAsUICamera* camera);
    engine::rx::Observable<engine::rx::Unit> onFinish() const { return _onFinish.AsObservable(); }

    const ViewList& viewList() const { return _viewList; }
    bool entered() const { return _entered; }
    // Whether the last save's transaction succeeded; empty until it reports.
    std::optional<bool> saveSucceeded() const { return _saveSucceeded; }
    // The trace line written at Entry: score, time (distance on the fit street),
    // coins, raw happy, and on the fit street the quota and rank.
    static void TraceFigures(const StageResult& result);

    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<ResultUIPresenter> _presenter;

private:
    void OnCompleteSave(bool success);
    static void SetMultiTouch(bool enabled);

    engine::rx::Subscription _onSaveEventDisposer;
    ViewList _viewList;
    bool _entered = false;
    std::optional<bool> _saveSucceeded;
    engine::rx::Subject<engine::rx::Unit> _onFinish;
};
