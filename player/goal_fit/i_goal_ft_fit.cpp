/*
 * Looks for the goal figure in one place only: a live stage manager whose goal is no IGoalFTFit
 * gives null, without a world search.
 */
#include "player/goal_fit/i_goal_ft_fit.h"

#include "engine/core/world.h"
#include "stage/manager/stage_manager.h"

IGoalFTFit* IGoalFTFit::Current() {
    if (StageManager::IsAlive()) return dynamic_cast<IGoalFTFit*>(StageManager::Instance()->goalFT());
    // Outside a stage scene: the world's figure.
    engine::World* world = engine::World::Current();
    return world != nullptr ? world->FindObjectOfType<IGoalFTFit>() : nullptr;
}
