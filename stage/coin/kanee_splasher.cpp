/*
 * Separates the money from the show: GetSplash and LostSplash report the whole amount to the event
 * hub first, then Splash rents that many coins from the pool and throws them. A missing pool or a
 * failed rental therefore costs only visible coins, and a missing hub does not stop the throw.
 */
#include "stage/coin/kanee_splasher.h"

#include "engine/core/log.h"
#include "foundation/pool/poolable.h"
#include "stage/coin/splash_kanee_rigid_body.h"
#include "stage/coin/stage_object_services.h"
#include "stage/event/game_event_dispatcher.h"

namespace {

GameEventDispatcher* Hub(const engine::Component& who) {
    GameEventDispatcher* hub = StageObjectServices::gameEvent();
    if (hub == nullptr) engine::Log::Dev("KaneeSplasher '" + who.name() + "': no stage event hub; no coins change");
    return hub;
}

}  // namespace

void KaneeSplasher::OnCreate() {
    PoolableComponent* pool = GetComponent<PoolableComponent>();
    _splashKaneePool = engine::Ref<PoolableComponent>(pool);
    // The coins' tuning is read while the stage loads, not on the first throw.
    if (auto* coin = pool != nullptr ? dynamic_cast<SplashKaneeRigidBody*>(pool->prefabBehaviour()) : nullptr) {
        coin->LoadParam();
    }
}

void KaneeSplasher::Splash(engine::Vector3 splashPos, int amount, bool futtobashiSplash) {
    PoolableComponent* pool = _splashKaneePool.Get();
    // Tested before the pool, so an amount of 0 or less ends quietly even where no pool exists.
    if (amount <= 0) return;
    if (pool == nullptr) {
        engine::Log::Dev("KaneeSplasher '" + name() + "': no coin pool; nothing is thrown");
        return;
    }
    for (int i = 0; i < amount; ++i) {
        auto* coin = pool->Rent<SplashKaneeRigidBody>();
        // Stops at the first failed rental; coins already thrown fly on.
        if (coin == nullptr) {
            engine::Log::Dev("KaneeSplasher '" + name() + "': the pool gave no coin");
            return;
        }
        coin->Splash(splashPos, futtobashiSplash);
    }
}

void KaneeSplasher::GetSplash(engine::Vector3 splashPos, int amount, bool futtobashiSplash) {
    if (GameEventDispatcher* hub = Hub(*this)) hub->OnNextGetCoin(amount);
    Splash(splashPos, amount, futtobashiSplash);
}

void KaneeSplasher::LostSplash(engine::Vector3 splashPos, int amount, bool futtobashiSplash) {
    // The amount goes to the hub unchecked: -2 is reported as -2, though Splash then throws
    // nothing.
    if (GameEventDispatcher* hub = Hub(*this)) hub->OnNextLostCoin(amount);
    Splash(splashPos, amount, futtobashiSplash);
}
