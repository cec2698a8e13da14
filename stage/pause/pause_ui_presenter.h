// Wires the pause window's buttons and the back key and reports the outcome on
// isFinished: false to resume, true to quit. Bound once per stage.
#pragma once

#include <array>

#include "engine/core/object.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "foundation/input/touch_input.h"
#include "stage/pause/i_pause_ui_data_model.h"
#include "stage/pause/pause_ui_view_list.h"

class PauseUIPresenter : public engine::Component {
public:
    void Serialize(engine::Archive& ar) { ar("_touchInput", _touchInput); }

    // Every subscription lasts as long as the presenter; a later Bind replaces them.
    void Bind(const PauseUIViewList& viewList, bool isForceClose);
    engine::rx::Observable<bool> isFinished() const { return _isFinished.AsObservable(); }
    bool isBound() const { return _bound; }

    void OnDestroy() override;

private:
    TouchInput* touchInput();
    PauseBaseUIView* baseView() const { return _viewList.baseView.Get(); }
    void OnBackKey();

    // None: the root object's touch poller, else the first one found.
    engine::Ref<TouchInput> _touchInput;
    PauseUIViewList _viewList;
    IPauseUIDataModel* _dataModel = nullptr;  // nothing sets it
    engine::rx::Subject<bool> _isFinished;
    // The window's five streams and the back key, held in place (binding allocates nothing).
    std::array<engine::rx::Subscription, 6> _bindings;
    bool _result = false;
    bool _bound = false;
};
