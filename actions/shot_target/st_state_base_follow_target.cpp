/*
 * Copies the world position of `_successTarget` into both fit centres on each Update, while that
 * reference resolves and `_isFitSuccessTarget` is set; otherwise it leaves them alone.
 */
#include "actions/shot_target/st_state_base_follow_target.h"

#include "engine/core/serialization.h"

void ST_StateBase_FollowTarget::Serialize(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_successTarget", _successTarget);
}

void ST_StateBase_FollowTarget::Update() {
    const engine::GameObject* t = _successTarget.Get();
    if (t == nullptr || !_isFitSuccessTarget) return;
    SetFitSCCenter(t->transform().position());
    SetFitCursorCenter(t->transform().position());
}
