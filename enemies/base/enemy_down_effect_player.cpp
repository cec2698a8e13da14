#include "enemies/base/enemy_down_effect_player.h"

#include "engine/core/serialization.h"
#include "stage/level/stage_common_effect_pool.h"
#include "stage/manager/stage_manager.h"

void EnemyDownEffectPlayer::Serialize(engine::Archive& ar) {
    ar("_effectPos", _effectPos);
    ar("_scale", _scale);
}

void EnemyDownEffectPlayer::PlayEnemyDownEffect() {
    StageManager* stage = StageManager::IsAlive() ? StageManager::Instance() : nullptr;
    StageCommonEffectPool* pool = stage != nullptr ? stage->effectPool() : nullptr;
    if (pool == nullptr) return;
    engine::GameObject* at = _effectPos.Get();
    pool->ShowEnemyDownEffect(at != nullptr ? at->transform().position() : transform().position(), _scale);
}
