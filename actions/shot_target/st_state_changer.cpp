/*
 * Hands over in a fixed order: the old state exits and is hidden, then the new one is stored,
 * relocated, shown and entered.
 */
#include "actions/shot_target/st_state_changer.h"

bool ST_StateChanger::isCanChange(const ST_StateBase* state) const {
    return state != nullptr && state != _activeState.Get();
}

bool ST_StateChanger::ChangeState(ST_StateBase* state, bool relocate) {
    if (!isCanChange(state)) return false;
    if (ST_StateBase* old = _activeState.Get()) {
        old->OnStateExit();
        old->SetActive(false);
        if (!relocate) old->SetCalcParentPosition();
    }
    _activeState = engine::Ref<ST_StateBase>(state);
    // Relocation comes after SetCalcParentPosition, so that the new state starts from the
    // handed-over place, and before OnStateEnter, which then sees it settled.
    state->Relocate();
    state->SetActive(true);
    state->OnStateEnter();
    return true;
}

bool ST_StateChanger::CheckChain(ST_StateBase* state) {
    if (!isCanChange(state) || !state->CheckChain()) return false;
    return ChangeState(state, false);
}

void ST_StateChanger::ClearActiveState() {
    if (ST_StateBase* s = _activeState.Get()) s->OnStateExit();
    _activeState.Reset();
}
