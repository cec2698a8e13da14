// A design-time marker that places a row of coins along the player's path; it has
// no run-time behaviour.
#pragma once

#include "common/player_path_snapable.h"

namespace engine {
class Archive;
}

class CoinAutoLocator : public PlayerPathSnapable {
public:
    void Serialize(engine::Archive&) {}
};
