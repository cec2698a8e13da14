// The stage's shared one-shot effects: the enemy-down puff and the box break.
#pragma once

#include "stage/level/simple_effect_manager.h"

class StageCommonEffectPool : public SimpleEffectManager {
public:
    static constexpr const char* PREFAB_PATH = "Game/Prefab/Stage/StageCommonEffectPool";

    // The info slots.
    enum class Type : int { EnemyDown = 0, BoxBreak = 1 };

    void ShowEnemyDownEffect(engine::Vector3 worldPosition, float scale);
    void ShowCardboardBoxBreakEffect(engine::Vector3 worldPosition);
};
