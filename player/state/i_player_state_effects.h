// The effects of the down, headbutt and stomp presentation that the player's
// states ask for: the fixed effects on the player, the pooled stomp effect and
// the Goumou form's headbutt effects. States take it as an optional pointer and
// skip every call when it is null.
#pragma once

#include "engine/math/vector.h"

class IPlayerStateEffects {
public:
    virtual ~IPlayerStateEffects() = default;
    // The hit flash at a world position.
    virtual void ShowDamageEffect(engine::Vector3 worldPos) = 0;
    // The fire on Pom's body during a fire down.
    virtual void SetVisibleTakibiFireEffect(bool visible) = 0;
    // The stomp burst at an enemy's stomp point.
    virtual void ShowStompEffect(engine::Vector3 worldPos) = 0;
    // Goumou: the burst of a headbutt landing and the trail of its drop.
    virtual void PlayHeadButtLandEffect() = 0;
    virtual void StopFallEffect() = 0;
};
