// The views of the result screen, looked up in their loaded scenes.
#pragma once

#include "engine/core/object.h"
#include "foundation/ui/next_tap_ui_view.h"
#include "stage/result_screen/result_level_up_ui_view.h"
#include "stage/result_screen/result_stage_clear_ui_view.h"

class ResultUIViewList {
public:
    // The first root of ResultContentsStageClear / NextTap carrying the view.
    static ResultUIViewList Fetch();

    ResultStageClearUIView* stageResultView() const { return _stageResultView.Get(); }
    // Never filled: the result screen opens no level-up view.
    ResultLevelUpUIView* levelUpView() const { return _levelUpView.Get(); }
    NextTapUIView* nextTapView() const { return _nextTapView.Get(); }
    bool complete() const { return stageResultView() != nullptr && nextTapView() != nullptr; }

    engine::Ref<ResultStageClearUIView> _stageResultView;
    engine::Ref<ResultLevelUpUIView> _levelUpView;
    engine::Ref<NextTapUIView> _nextTapView;
};
