// The five form components a character model may carry, taken from the model the
// player instantiated. A model without one leaves that slot empty.
#pragma once

#include "engine/core/object.h"
#include "player/presentation/effect/pom_bili_discharge_attack_collision.h"
#include "player/presentation/effect/pom_bili_effect_manager.h"
#include "player/presentation/effect/pom_fuwa_effect_manager.h"
#include "player/presentation/effect/pom_gomow_effect_manager.h"
#include "player/presentation/effect/pom_macho_effect_manager.h"

struct PomFormEffects {
    engine::Ref<PomBiliEffectManager> biliEffectManager;
    engine::Ref<PomBiliDischargeAttackCollision> biliDischargeAttackCollision;
    engine::Ref<PomFuwaEffectManager> fuwaEffectManager;
    engine::Ref<PomMachoEffectManager> machoEffectManager;
    engine::Ref<PomGomowEffectManager> gomoEffectManager;

    // Searches the model and its children, inactive ones included; null gives none.
    static PomFormEffects Take(const engine::GameObject* model);
};
