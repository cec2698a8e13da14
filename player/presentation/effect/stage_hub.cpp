/*
 * Picks the stage's hub and episode at the time of the call, so the answer can change as a stage
 * manager comes and goes.
 */
#include "player/presentation/effect/stage_hub.h"

#include "stage/manager/stage_manager.h"

namespace pom_effect {

GameEventDispatcher* StageHub(GameEventDispatcher* fallback) {
    if (StageManager::IsAlive()) {
        // A live manager without a hub also leads to the fallback.
        if (GameEventDispatcher* hub = StageManager::Instance()->gameEvent()) return hub;
    }
    return fallback;
}

std::string StageEpisodeSymbol(const std::string& fallback) {
    // Unlike the hub, a live manager's symbol is returned even when empty.
    if (StageManager::IsAlive()) return StageManager::Instance()->episodeSymbol();
    return fallback;
}

}  // namespace pom_effect
