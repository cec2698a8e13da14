// An enemy's coins: on its defeat the stage's coin splash credits them from the
// enemy's position. The enemy sets the amount from its master data.
#pragma once

#include "common/i_enemy_coin_splasher.h"
#include "engine/core/object.h"

namespace engine {
class Archive;
}

class CoinSplasher : public engine::Component, public IEnemyCoinSplasher {
public:
    void Serialize(engine::Archive& ar);

    int amount() const override { return _amount; }
    void SetAmount(int amount) override { _amount = amount; }
    // futtobashiSplash: the defeating hit knocked the enemy away. Logged and
    // nothing credited without a stage coin splash.
    void GetCoin(bool futtobashiSplash) override { TryGetCoin(futtobashiSplash); }
    // GetCoin; false (logged) without a stage coin splash.
    bool TryGetCoin(bool futtobashiSplash);

private:
    int _amount = 0;
};
