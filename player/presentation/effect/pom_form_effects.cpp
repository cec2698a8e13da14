/*
 * Gathers a model's form components by five separate lookups, each giving an empty reference when
 * the model is null or lacks that component.
 */
#include "player/presentation/effect/pom_form_effects.h"

namespace {

template <class T>
engine::Ref<T> Find(const engine::GameObject* model) {
    // Null is handled here, so Take needs no check of its own.
    return engine::Ref<T>(model != nullptr ? model->GetComponentInChildren<T>(true) : nullptr);
}

}  // namespace

PomFormEffects PomFormEffects::Take(const engine::GameObject* model) {
    PomFormEffects e;
    e.biliEffectManager = Find<PomBiliEffectManager>(model);
    e.biliDischargeAttackCollision = Find<PomBiliDischargeAttackCollision>(model);
    e.fuwaEffectManager = Find<PomFuwaEffectManager>(model);
    e.machoEffectManager = Find<PomMachoEffectManager>(model);
    e.gomoEffectManager = Find<PomGomowEffectManager>(model);
    return e;
}
