// PlayerLifeView: what the life and zone rules show, on the character model (its
// PomController) and on the player's own effects (PlayerStaticEffect and
// PlayerEffectManager). It sits on the player object or on one of its children;
// effects left unset are found under its object, then under its parent. It keeps
// a pool of damage numbers. Every part is optional: a missing one shows nothing.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "player/life/i_player_life_view.h"

namespace engine {
class Archive;
}
namespace Nu {
class Pool;
}
class PomController;
class PlayerStaticEffect;
class PlayerEffectManager;

class PlayerLifeView : public engine::Component, public IPlayerLifeView {
public:
    static constexpr int _DAMAGE_TEXT_NUM = 5;

    void Serialize(engine::Archive& ar);
    void Start() override;
    // Finds the unset effects and makes the damage-number pool; later calls do nothing.
    void Prepare();

    // The model of the form, once the player has built it.
    void SetPomController(PomController* pomController);
    void SetEffects(PlayerStaticEffect* staticEffect, PlayerEffectManager* effectManager);

    // IPlayerLifeView
    void ShowDamageEffect() override;
    void PlayDamage() override;
    void SetBlinkVisible(bool visible) override;
    void ShowDamageText(engine::Vector3 position, int damage) override;
    void SetZoneEffect(DamageEvent::Type type, bool received) override;
    void ShowPondSplash(engine::Vector3 position) override;

    PomController* pomController() const;
    PlayerStaticEffect* staticEffect() const;
    PlayerEffectManager* effectManager() const;
    Nu::Pool* damageTextPool() const;

private:
    engine::Ref<PlayerStaticEffect> _staticEffect;
    engine::Ref<PlayerEffectManager> _effectManager;
    std::string _damageTextPrefab = "Game/Prefab/Player/Effect/PlayerDamageText";
    engine::Ref<PomController> _pomController;
    engine::Ref<Nu::Pool> _damageTextPool;
    bool _prepared = false;
};
