/*
 * Hands the stage manager a single static object that answers whether this is a boss stage by
 * asking BossStageManager.
 */
#include "enemies/enemy_stage_extension.h"

#include "enemies/boss/boss_stage_manager.h"
#include "stage/manager/stage_manager.h"

namespace {

class EnemyStageExtension final : public IStageExtension {
public:
    bool isBossStage() const override { return BossStageManager::IsBossStage(); }
};

}  // namespace

void RegisterEnemyStageExtension() {
    static EnemyStageExtension extension;
    StageManager::AddExtension(extension);
}
