// The stage's coin splash: credits (or takes off) the whole amount through the hub
// at once, then throws one pooled physical coin per coin for show. The object
// carries the PoolableComponent whose template is the physical coin.
#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Archive;
}
class PoolableComponent;

class KaneeSplasher : public engine::Component {
public:
    void OnCreate() override;
    void Serialize(engine::Archive&) {}

    // Throws amount coins from splashPos; none for an amount of 0 or less.
    void Splash(engine::Vector3 splashPos, int amount, bool futtobashiSplash);
    // OnNextGetCoin(amount), then Splash.
    void GetSplash(engine::Vector3 splashPos, int amount, bool futtobashiSplash);
    // OnNextLostCoin(amount), then Splash.
    void LostSplash(engine::Vector3 splashPos, int amount, bool futtobashiSplash);

private:
    engine::Ref<PoolableComponent> _splashKaneePool;
};
