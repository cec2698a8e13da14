// PlayerPathPreview: the level designer's pass over a loaded stage: a run path
// from every coin locator marker, and every coin inside a path's box snapped
// onto it. Returns what it did; the points go to an optional stream.
#pragma once

#include <iosfwd>
#include <vector>

#include "player/path/player_path.h"

namespace engine {
class World;
}

struct PlayerPathPreviewResult {
    std::vector<PlayerPath> paths;  // one per marker, in scene order
    int coins = 0;                  // coins looked at
    int snapped = 0;                // coins moved onto a path
};

// The world's physics must have seen the field (one tick after loading).
PlayerPathPreviewResult RunPlayerPathPreview(engine::World& world, const PlayerPathConfig& config, std::ostream* out);
