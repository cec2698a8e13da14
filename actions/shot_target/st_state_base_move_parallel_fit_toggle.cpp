/*
 * Splits the player's run inside the parallel range into intervals and alternates the enabled
 * value from one to the next. Relocate stores the opposite of the starting value, so the next
 * Update finds a difference and raises the matching event.
 */
#include "actions/shot_target/st_state_base_move_parallel_fit_toggle.h"

#include "engine/core/serialization.h"
#include "foundation/nu/web_color.h"

ST_StateBase_MoveParallelFitToggle::ST_StateBase_MoveParallelFitToggle() : _enableRangeGizmoColor(WebColor::tomato()) {}

void ST_StateBase_MoveParallelFitToggle::Serialize(engine::Archive& ar) {
    SerializeParallel(ar);
    ar("_interval", _interval);
    ar("_initEnable", _initEnable);
    ar("_onToggleEnable", _onToggleEnable);
    ar("_onToggleDisable", _onToggleDisable);
    ar("_enableRangeGizmoColor", _enableRangeGizmoColor);
}

void ST_StateBase_MoveParallelFitToggle::Relocate() {
    ST_StateBase_MoveParallel::Relocate();
    _isEnable = !_initEnable;  // the first frame raises the starting value
}

void ST_StateBase_MoveParallelFitToggle::Update() {
    // An interval of 0 never toggles: the whole range keeps the starting value.
    const long k = _interval > 0.0f ? static_cast<long>(paralleledLength() / _interval) : 0;
    // With an interval of 2, a run of 3 gives k = 1 and the opposite value, and a run of 5 gives k
    // = 2 and the starting value again.
    const bool wanted = (k % 2 == 0) ? _initEnable : !_initEnable;
    if (wanted == _isEnable) return;
    _isEnable = wanted;
    if (wanted) {
        _onToggleEnable.Invoke();
    } else {
        _onToggleDisable.Invoke();
    }
}
