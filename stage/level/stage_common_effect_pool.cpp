/*
 * Maps each named effect to its slot in the inherited pools.
 */
#include "stage/level/stage_common_effect_pool.h"

void StageCommonEffectPool::ShowEnemyDownEffect(engine::Vector3 worldPosition, float scale) {
    if (engine::GameObject* copy = TryShowEffectWorld(static_cast<int>(Type::EnemyDown), worldPosition)) {
        // Placement has just reset the scale to 1, so the size must follow it.
        copy->transform().SetLocalScale(engine::Vector3{scale, scale, scale});
    }
}

void StageCommonEffectPool::ShowCardboardBoxBreakEffect(engine::Vector3 worldPosition) {
    TryShowEffectWorld(static_cast<int>(Type::BoxBreak), worldPosition);
}
