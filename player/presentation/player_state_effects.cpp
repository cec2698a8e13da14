/*
 * Forwards effect calls to the objects that show them: damage and fire go through the life view to
 * its static effect, stomps to its effect manager, and the head-butt landing and fall stop to the
 * form's gomoEffectManager. Bind supplies both sources, and each call looks its target up anew.
 */
#include "player/presentation/player_state_effects.h"

#include "player/presentation/effect/player_effect_manager.h"
#include "player/presentation/effect/player_static_effect.h"
#include "player/presentation/effect/pom_gomow_effect_manager.h"
#include "player/presentation/player_life_view.h"

// A second Bind replaces both sources. With a null view the head-butt and fall calls still work,
// since they use only formEffects.
void PlayerStateEffects::Bind(PlayerLifeView* lifeView, const PomFormEffects& formEffects) {
    _lifeView = engine::Ref<PlayerLifeView>(lifeView);
    _formEffects = formEffects;
}

void PlayerStateEffects::ShowDamageEffect(engine::Vector3 worldPos) {
    if (PlayerLifeView* v = _lifeView.Get()) {
        if (PlayerStaticEffect* s = v->staticEffect()) s->ShowDamageEffect(worldPos);
    }
}

void PlayerStateEffects::SetVisibleTakibiFireEffect(bool visible) {
    if (PlayerLifeView* v = _lifeView.Get()) {
        if (PlayerStaticEffect* s = v->staticEffect()) s->SetVisibleTakibiFireEffect(visible);
    }
}

void PlayerStateEffects::ShowStompEffect(engine::Vector3 worldPos) {
    if (PlayerLifeView* v = _lifeView.Get()) {
        if (PlayerEffectManager* m = v->effectManager()) m->ShowStompEffect(worldPos);
    }
}

void PlayerStateEffects::PlayHeadButtLandEffect() {
    if (PomGomowEffectManager* g = _formEffects.gomoEffectManager.Get()) g->PlayHeadButtLandEffect();
}

void PlayerStateEffects::StopFallEffect() {
    if (PomGomowEffectManager* g = _formEffects.gomoEffectManager.Get()) g->StopFallEffect();
}
