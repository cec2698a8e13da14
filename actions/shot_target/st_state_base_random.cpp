/*
 * Draws an index on entry, shows that entry's model and hides the others. The anchor getters then
 * resolve through active(), so they follow the drawn entry until the next entry into the state.
 */
#include "actions/shot_target/st_state_base_random.h"

#include "engine/core/serialization.h"
#include "engine/core/world.h"

namespace {
engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& r) {
    engine::GameObject* o = r.Get();
    return o != nullptr ? &o->transform() : nullptr;
}
}  // namespace

void ST_StateBase_Random::TargetInfo::Serialize(engine::Archive& ar) {
    ar("fitParticlePos", fitParticlePos);
    ar("fitTextPos", fitTextPos);
    ar("mdlObj", mdlObj);
}

void ST_StateBase_Random::Serialize(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_targets", _targets);
}

void ST_StateBase_Random::OnStateEnter() {
    const int n = static_cast<int>(_targets.size());
    _activeIdx = n > 0 ? world().random().Range(0, n) : -1;
    for (int i = 0; i < n; ++i) {
        // An entry without a model can still be drawn; no model is shown then, but its anchors are
        // used.
        if (engine::GameObject* m = _targets[i].mdlObj.Get()) m->SetActive(i == _activeIdx);
    }
}

const ST_StateBase_Random::TargetInfo* ST_StateBase_Random::active() const {
    // Covers the -1 held before the first entry and after entering with an empty list.
    if (_activeIdx < 0 || _activeIdx >= static_cast<int>(_targets.size())) return nullptr;
    return &_targets[_activeIdx];
}

engine::Transform* ST_StateBase_Random::fitParticlePos() const {
    const TargetInfo* t = active();
    return t != nullptr ? TransformOf(t->fitParticlePos) : nullptr;
}

engine::Transform* ST_StateBase_Random::fitTextPos() const {
    const TargetInfo* t = active();
    return t != nullptr ? TransformOf(t->fitTextPos) : nullptr;
}
