/*
 * Switches views by calling their Exit and Entry; re-entering the current view also exits it
 * first, and entering null leaves none.
 */
#include "foundation/ui/simple_additive_ui_scene_state_machine.h"

void SimpleAdditiveUISceneStateMachine::Entry(ISimpleAdditiveUISceneState* newState, const std::any& entryInfo) {
    if (ISimpleAdditiveUISceneState* current = _state.Get()) current->Exit();
    _state = engine::Ref<ISimpleAdditiveUISceneState>(newState);
    if (newState != nullptr) newState->Entry(entryInfo);
}

void SimpleAdditiveUISceneStateMachine::Exit() {
    ISimpleAdditiveUISceneState* current = _state.Get();
    // Cleared first, so existState() is already false while the view's Exit runs.
    _state.Reset();
    if (current != nullptr) current->Exit();
}
