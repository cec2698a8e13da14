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
    if (StageManager::IsAlive() && !StageManager::Instance()->goalFTParam().empty()) {
        const std::string& path = StageManager::Instance()->goalFTParam();
        if (const GoalFTParam* p = engine::Resources::Load<GoalFTParam>(path)) return p;
        engine::Log::Dev("GoalFTParam: the stage names '" + path + "', which does not load; using the shipped one");
    }
    const GoalFTParam* p = engine::Resources::Load<GoalFTParam>(ASSET_PATH);
    if (p == nullptr) engine::Log::Dev(std::string("GoalFTParam: no asset '") + ASSET_PATH + "'");
    return p;
}
