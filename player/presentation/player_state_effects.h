// PlayerStateEffects: the effects the player's states show, over the life view's
// effect managers and the form's own effect components. Every call is skipped
// when its effect is absent (a player without a model or effect rig).
#pragma once

#include "engine/math/vector.h"
#include "player/presentation/effect/pom_form_effects.h"
#include "player/state/i_player_state_effects.h"

class PlayerLifeView;

class PlayerStateEffects final : public IPlayerStateEffects {
public:
    void Bind(PlayerLifeView* lifeView, const PomFormEffects& formEffects);

    void ShowDamageEffect(engine::Vector3 worldPos) override;
    void SetVisibleTakibiFireEffect(bool visible) override;
    void ShowStompEffect(engine::Vector3 worldPos) override;
    void PlayHeadButtLandEffect() override;
    void StopFallEffect() override;

private:
    engine::Ref<PlayerLifeView> _lifeView;
    PomFormEffects _formEffects;
};
