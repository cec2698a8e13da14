// An enemy's coins: on its defeat the stage's coin splash credits them from the
// enemy's position. The enemy sets the amount from its master data.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Archive;
}

class CoinSplasher : public engine::Component {
public:
    void Serialize(engine::Archive& ar);

    int amount() const { return _amount; }
    void SetAmount(int amount) { _amount = amount; }
    // futtobashiSplash: the defeating hit knocked the enemy away. False (logged) without a splasher.
    bool GetCoin(bool futtobashiSplash);

private:
    int _amount = 0;
};
