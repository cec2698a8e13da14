/*
 * Turns life and zone events into something visible by passing them to the model's controller, the
 * static effects, the effect manager and a pool of damage numbers. Calls that need the effects or
 * the pool run Prepare first, so they also work before Start; those that touch only the model
 * depend on SetPomController instead. Each part is checked for null on its own, so an absent one
 * drops just its share of the display.
 */
#include "player/presentation/player_life_view.h"

#include "common/damage_number_view.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "foundation/pool/nu_pool.h"
#include "player/presentation/effect/player_effect_manager.h"
#include "player/presentation/effect/player_static_effect.h"
#include "player/presentation/pom_controller.h"

namespace {

// The first T under `self`, else under its parent (the player object).
template <class T>
T* FindNear(const engine::GameObject& self) {
    // The object's own subtree wins. The second search starts at the direct parent and so reaches
    // siblings, but it climbs no further than that one level.
    if (T* t = self.GetComponentInChildren<T>(true)) return t;
    const engine::Transform* parent = self.transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponentInChildren<T>(true) : nullptr;
}

}  // namespace

void PlayerLifeView::Serialize(engine::Archive& ar) {
    ar("_staticEffect", _staticEffect);
    ar("_effectManager", _effectManager);
    ar("_damageTextPrefab", _damageTextPrefab);
}

void PlayerLifeView::Start() { Prepare(); }

void PlayerLifeView::Prepare() {
    if (_prepared) return;
    // Set before the work is done, so a failed template load isn't retried: later calls return at
    // once and the pool stays unset.
    _prepared = true;
    if (!_staticEffect) _staticEffect = engine::Ref<PlayerStaticEffect>(FindNear<PlayerStaticEffect>(gameObject()));
    if (!_effectManager) _effectManager = engine::Ref<PlayerEffectManager>(FindNear<PlayerEffectManager>(gameObject()));
    // An empty path turns the damage numbers off without a log line.
    if (_damageTextPrefab.empty()) return;
    const auto* prefab = engine::Resources::Load<engine::ObjectTemplate>(_damageTextPrefab);
    Nu::Pool* pool = prefab != nullptr ? Nu::Pool::GetObjectPool(prefab) : nullptr;
    if (pool == nullptr) {
        engine::Log::Dev("PlayerLifeView: no damage-number template '" + _damageTextPrefab + "'");
        return;
    }
    // The pool is looked up by template and may be initialised already; only a fresh one is
    // filled, with 5 copies.
    if (!pool->isInit()) pool->Init(_DAMAGE_TEXT_NUM);
    _damageTextPool = engine::Ref<Nu::Pool>(pool);
}

PomController* PlayerLifeView::pomController() const { return _pomController.Get(); }
PlayerStaticEffect* PlayerLifeView::staticEffect() const { return _staticEffect.Get(); }
PlayerEffectManager* PlayerLifeView::effectManager() const { return _effectManager.Get(); }
Nu::Pool* PlayerLifeView::damageTextPool() const { return _damageTextPool.Get(); }

void PlayerLifeView::SetPomController(PomController* pomController) {
    _pomController = engine::Ref<PomController>(pomController);
}

// Replaces both references, null included. A null given before Prepare is filled by its search;
// one given afterwards stays empty.
void PlayerLifeView::SetEffects(PlayerStaticEffect* staticEffect, PlayerEffectManager* effectManager) {
    _staticEffect = engine::Ref<PlayerStaticEffect>(staticEffect);
    _effectManager = engine::Ref<PlayerEffectManager>(effectManager);
}

void PlayerLifeView::ShowDamageEffect() {
    Prepare();
    if (PlayerStaticEffect* fx = _staticEffect.Get()) fx->ShowDamageEffect();
}

void PlayerLifeView::PlayDamage() {
    if (PomController* pc = _pomController.Get()) pc->Damage();
}

void PlayerLifeView::SetBlinkVisible(bool visible) {
    if (PomController* pc = _pomController.Get()) pc->SetBlinkVisible(visible);
}

void PlayerLifeView::ShowDamageText(engine::Vector3 position, int damage) {
    Prepare();
    Nu::Pool* pool = _damageTextPool.Get();
    if (pool == nullptr) return;
    engine::GameObject* copy = pool->GetInstance();
    if (copy == nullptr) return;  // every number is still on screen
    if (auto* text = copy->GetComponent<DamageNumberView>()) {
        text->Show(position, damage);
    } else {
        // A copy without the component can't show a number, so it is switched off rather than left
        // as the pool returned it.
        copy->SetActive(false);
    }
}

void PlayerLifeView::SetZoneEffect(DamageEvent::Type type, bool received) {
    Prepare();
    PomController* pc = _pomController.Get();
    PlayerStaticEffect* fx = _staticEffect.Get();
    // Only Fire and Mizutamari have a look of their own; any other type passes both branches and
    // changes nothing.
    if (type == DamageEvent::Type::Fire) {
        if (fx != nullptr) fx->SetVisibleTakibiFireEffect(received);
        // Checked apart from the effects, so the flames still show when no model is set, and the
        // other way round.
        if (pc != nullptr) {
            if (received) {
                pc->StartTakibiFire();
            } else {
                pc->RecoverTakibiFire();
            }
        }
    } else if (type == DamageEvent::Type::Mizutamari) {
        if (received) {
            // This pooled splash belongs to the entry only and has no counterpart on leaving,
            // whereas the static splash is switched on and off with the zone.
            if (PlayerEffectManager* em = _effectManager.Get()) em->ShowMizuhaneEffect();
            if (pc != nullptr) pc->StartMizutamari();
            if (fx != nullptr) fx->SetVisibleSplash(true);
        } else {
            if (pc != nullptr) pc->RecoverMizutamari();
            if (fx != nullptr) fx->SetVisibleSplash(false);
        }
    }
}

void PlayerLifeView::ShowPondSplash(engine::Vector3 position) {
    Prepare();
    if (PlayerStaticEffect* fx = _staticEffect.Get()) fx->ShowMisuhashira(position);
}
