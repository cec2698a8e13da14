// What the life and zone rules show on the character model and its effects.
// The player calls it when one is set (SetLifeView); without one the rules run
// unseen. Sounds are played by the player itself.
#pragma once

#include "engine/math/vector.h"
#include "common/damage_event.h"

class IPlayerLifeView {
public:
    virtual ~IPlayerLifeView() = default;
    // The hit flash of an enemy hit, before life drops.
    virtual void ShowDamageEffect() = 0;
    // The hit animation (not while the hair line holds Pom).
    virtual void PlayDamage() = 0;
    // Each frame while the blink is busy.
    virtual void SetBlinkVisible(bool visible) = 0;
    // The damage number at the damage-text point; a view without a free copy shows nothing.
    virtual void ShowDamageText(engine::Vector3 position, int damage) = 0;
    // A fire or puddle effect starts (received) or is over (after the recover time).
    virtual void SetZoneEffect(DamageEvent::Type type, bool received) = 0;
    // Entering a pond: the water pillar at the player's position.
    virtual void ShowPondSplash(engine::Vector3 position) = 0;
};
