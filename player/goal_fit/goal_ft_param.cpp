/*
 * Reads and writes the goal-fit scores by key and finds the set in force, from the stage manager
 * or by resource path.
 */
#include "player/goal_fit/goal_ft_param.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "stage/manager/stage_manager.h"

void GoalFTParam::Serialize(engine::Archive& ar) {
    ar("_justFitScore", _justFitScore);
    ar("_zureFitScore", _zureFitScore);
}

const GoalFTParam* GoalFTParam::Current() {
    if (StageManager::IsAlive()) {
        // A live manager without an asset does not end the search; the load below still gets its
        // turn.
        if (const GoalFTParam* p = StageManager::Instance()->goalFTParam()) return p;
    }
    const GoalFTParam* p = engine::Resources::Load<GoalFTParam>(ASSET_PATH);
    if (p == nullptr) engine::Log::Dev(std::string("GoalFTParam: no asset '") + ASSET_PATH + "'");
    return p;
}
