// ST_StateChanger: holds the active state of a configurable shot target and
// hands over from one state to the next.
#pragma once

#include "actions/shot_target/st_state_base.h"
#include "engine/core/object.h"

class ST_StateChanger : public engine::Component {
public:
    ST_StateBase* activeState() const { return _activeState.Get(); }
    // The state is given and is not the active one.
    bool isCanChange(const ST_StateBase* state) const;
    // Exits and hides the active state, then enters `state`. Without relocate the
    // machine's object first moves to where the old state stands (less its initial
    // local position). False, running nothing, when isCanChange fails.
    bool ChangeState(ST_StateBase* state, bool relocate);
    // ChangeState(state, false) when the change is possible and the state's own
    // chain rules hold.
    bool CheckChain(ST_StateBase* state);
    // Exits the active state (without hiding it) and forgets it.
    void ClearActiveState();

private:
    engine::Ref<ST_StateBase> _activeState;
};
