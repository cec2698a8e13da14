/*
 * Adds nine components to a registry, each under a string spelled like its class. The names are
 * plain strings, so renaming a class leaves its registered name as it was until the string is
 * edited too.
 */
#include "player/presentation/effect/player_effect_registration.h"

#include "engine/core/component_registry.h"
#include "player/presentation/effect/bousui_pom_fx.h"
#include "player/presentation/effect/player_effect_manager.h"
#include "player/presentation/effect/player_static_effect.h"
#include "player/presentation/effect/pom_bili_discharge_attack_collision.h"
#include "player/presentation/effect/pom_bili_effect_manager.h"
#include "player/presentation/effect/pom_fuwa_effect_manager.h"
#include "player/presentation/effect/pom_gomow_effect_manager.h"
#include "player/presentation/effect/pom_macho_effect_manager.h"
#include "player/presentation/player_life_view.h"

// Call this before building a prefab that holds these components; the effect tests do it in their
// fixture's constructor, ahead of the first model.
void RegisterPlayerEffectComponents(engine::ComponentRegistry& registry) {
    registry.Register<PlayerEffectManager>("PlayerEffectManager");
    registry.Register<PlayerStaticEffect>("PlayerStaticEffect");
    registry.Register<PomMachoEffectManager>("PomMachoEffectManager");
    registry.Register<PomGomowEffectManager>("PomGomowEffectManager");
    registry.Register<PomFuwaEffectManager>("PomFuwaEffectManager");
    registry.Register<PomBiliEffectManager>("PomBiliEffectManager");
    registry.Register<PomBiliDischargeAttackCollision>("PomBiliDischargeAttackCollision");
    registry.Register<BousuiPomFx>("BousuiPomFx");
    registry.Register<PlayerLifeView>("PlayerLifeView");
}
