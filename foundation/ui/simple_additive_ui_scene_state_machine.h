// Holds one current view: entering a view exits the current one first (without
// waiting for its exit animation). A destroyed view reads as none.
#pragma once

#include <any>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"

class SimpleAdditiveUISceneStateMachine {
public:
    void Entry(ISimpleAdditiveUISceneState* newState, const std::any& entryInfo = {});
    void Exit();
    bool existState() const { return _state.Get() != nullptr; }
    ISimpleAdditiveUISceneState* state() const { return _state.Get(); }

private:
    engine::Ref<ISimpleAdditiveUISceneState> _state;
};
