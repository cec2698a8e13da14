// PomGraphParam: the launch of the enemy-attack down ("Game/Param/PomGraphParam").
#pragma once

#include "engine/core/serialization.h"
#include "player/player_state_params.h"

// Holds a single serialized record; `downParam` returns a copy, so a caller that changes its
// result leaves the asset as it was.
class PomGraphParam {
public:
    static constexpr const char* ASSET_PATH = "Game/Param/PomGraphParam";
    DownEnemyAttackStateParam downParam() const { return _downParam; }
    void Serialize(engine::Archive& ar) { ar("_downParam", _downParam); }

    DownEnemyAttackStateParam _downParam;
};
