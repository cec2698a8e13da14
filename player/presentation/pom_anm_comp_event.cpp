/*
 * Watches one animator layer and emits onComplete the first time the named state is current at
 * normalized time 1 or more; from then on Update returns at once.
 */
#include "player/presentation/pom_anm_comp_event.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_ids.h"
#include "engine/core/serialization.h"

void PomAnmCompEvent::Serialize(engine::Archive& ar) {
    ar("_anm", _anm);
    ar("_layerIdx", _layerIdx);
    ar("_stateName", _stateName);
}

// Hashed once, so changing _stateName later has no effect.
void PomAnmCompEvent::OnCreate() { _stateHash = engine::StringToHash(_stateName); }

void PomAnmCompEvent::Update() {
    if (!_check) return;
    engine::Animator* anm = _anm.Get();
    if (anm == nullptr) return;
    const engine::AnimatorStateInfo info = anm->GetCurrentStateInfo(_layerIdx);
    if (info.shortNameHash != _stateHash || info.normalizedTime < 1.0f) return;
    _check = false;
    _onComplete.OnNext();
}
