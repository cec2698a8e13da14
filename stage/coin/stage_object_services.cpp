/*
 * Looks up stage services afresh at each call and caches none, so a caller sees the manager's
 * current state. Two lookups, for the coin effects and the coin splasher, go on to search the
 * current world when the manager cannot supply them.
 */
#include "stage/coin/stage_object_services.h"

#include "engine/core/world.h"
#include "stage/coin/coin_effect_manager.h"
#include "stage/coin/kanee_splasher.h"
#include "stage/manager/stage_manager.h"

namespace {

// Checks that the manager is alive before asking for the instance; the lookups below rely on null
// meaning no manager.
StageManager* LiveManager() { return StageManager::IsAlive() ? StageManager::Instance() : nullptr; }

template <class T>
T* FindInWorld() {
    engine::World* w = engine::World::Current();
    return w != nullptr ? w->FindObjectOfType<T>() : nullptr;
}

}  // namespace

namespace StageObjectServices {

GameEventDispatcher* gameEvent() {
    StageManager* m = LiveManager();
    return m != nullptr ? m->gameEvent() : nullptr;
}

CoinEffectManager* coinEffectManager() {
    StageManager* m = LiveManager();
    // The manager's own object wins; the world search runs only when there is no manager or it
    // holds none.
    if (m != nullptr && m->coinEffectManager() != nullptr) return m->coinEffectManager();
    return FindInWorld<CoinEffectManager>();
}

KaneeSplasher* kaneeSplasher() {
    StageManager* m = LiveManager();
    if (m != nullptr && m->kaneeSplasher() != nullptr) return m->kaneeSplasher();
    return FindInWorld<KaneeSplasher>();
}

StageCommonEffectPool* effectPool() {
    StageManager* m = LiveManager();
    return m != nullptr ? m->effectPool() : nullptr;
}

engine::GameObject* playerObject() {
    StageManager* m = LiveManager();
    return m != nullptr ? m->playerObject() : nullptr;
}

}  // namespace StageObjectServices
