/*
 * Plays the player's effects that exist as single instances and are replayed instead of pooled.
 * `Start` detaches the damage burst and keeps its offset, and both `ShowDamageEffect` overloads
 * call it first, so they work even before the engine has started the component.
 */
#include "player/presentation/effect/player_static_effect.h"

#include "engine/core/serialization.h"
#include "engine/fx/particle_system.h"

void PlayerStaticEffect::Serialize(engine::Archive& ar) {
    ar("_takibiFireEffect", _takibiFireEffect);
    ar("_mizuhashira", _mizuhashira);
    ar("_splash", _splash);
    ar("_damageEffect", _damageEffect);
}

void PlayerStaticEffect::Start() {
    // A second pass would read the detached burst's world position as its offset.
    if (_started) return;
    _started = true;
    if (engine::ParticleSystem* fire = _takibiFireEffect.Get()) fire->Stop();
    if (engine::ParticleSystem* dmg = _damageEffect.Get()) {
        // Must be read before the detach, after which the local position equals the world
        // position.
        _damageEffectLocalPos = dmg->transform().localPosition();
        dmg->transform().SetParent(nullptr, true);
    }
}

void PlayerStaticEffect::SetVisibleTakibiFireEffect(bool visible) {
    engine::ParticleSystem* fire = _takibiFireEffect.Get();
    if (fire == nullptr) return;
    if (visible) {
        fire->Play();
    } else {
        fire->Stop();
    }
}

void PlayerStaticEffect::ShowMisuhashira(engine::Vector3 pos) {
    engine::ParticleSystem* column = _mizuhashira.Get();
    if (column == nullptr) return;
    // Without a parent the column stays at `pos` while the player moves on.
    column->transform().SetParent(nullptr, true);
    column->transform().SetPosition(pos);
    column->Play();
}

void PlayerStaticEffect::SetVisibleSplash(bool visible) {
    engine::ParticleSystem* splash = _splash.Get();
    if (splash == nullptr) return;
    // Acts only on a change, so repeated calls with true don't restart a running splash.
    if (visible && !splash->isPlaying()) {
        splash->Play();
    } else if (!visible && splash->isPlaying()) {
        splash->Stop();
    }
}

void PlayerStaticEffect::ShowDamageEffect() {
    Start();  // the offset is the one taken before the burst was detached
    ShowDamageEffect(transform().position() + _damageEffectLocalPos);
}

void PlayerStaticEffect::ShowDamageEffect(engine::Vector3 pos) {
    Start();
    engine::ParticleSystem* dmg = _damageEffect.Get();
    if (dmg == nullptr) return;
    dmg->transform().SetPosition(pos);
    dmg->Play();
}
