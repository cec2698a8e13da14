// Wires the result views to the data model: the stage-clear view's prompt
// brings the tap-to-continue view; its tap sends both away; once both have
// left, the model saves.
#pragma once

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"
#include "stage/result_screen/i_result_ui_data_model.h"
#include "stage/result_screen/result_ui_view_list.h"

class ResultUIPresenter : public engine::Component {
public:
    // Subscriptions live as long as the presenter. The model must outlive it.
    void Bind(const ResultUIViewList& viewList, IResultUIDataModel& dataModel);
    void Serialize(engine::Archive&) {}

    bool bound() const { return _dataModel != nullptr; }

private:
    void OnBothExited();

    ResultUIViewList _viewList;
    IResultUIDataModel* _dataModel = nullptr;
    ISimpleAdditiveUISceneState* _activeScene = nullptr;
    bool _stageViewExited = false;
    bool _nextTapExited = false;
};
