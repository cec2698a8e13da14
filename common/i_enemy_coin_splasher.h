// The coin splasher on an enemy's object, as the enemy base uses it: the amount
// comes from the master data, GetCoin splashes that many coins from the enemy.
#pragma once

class IEnemyCoinSplasher {
public:
    virtual ~IEnemyCoinSplasher() = default;
    virtual void SetAmount(int amount) = 0;
    virtual int amount() const = 0;
    // futtobashiSplash: the knock-away style of splash.
    virtual void GetCoin(bool futtobashiSplash) = 0;
};
