// PlayerJumpPathData: the stored jump arcs of the path preview, as offsets from
// the jump's start, made by running the player's own mover (PlayerMove) through
// a jump at the preview's time step.
#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "player/path/player_path.h"
#include "player/player_move.h"

class PlayerJumpPathData {
public:
    enum class Type : int { NormalJump = 0, OnalaJump = 1, SwingJump = 2, Run = 3 };

    // The arcs of the mover with `param`, sampled every timeInterval for totalSimulationTime.
    static PlayerJumpPathData Make(const PlayerMove::Param& param, const PlayerPathConfig::JumpPathConfig& config);

    // The normal or the onala arc; null for other types.
    const std::vector<engine::Vector2>* GetJumpPath(Type type) const;
    const std::vector<engine::Vector2>& GetSwingJumpPath() const { return _swingJumpPath; }

private:
    std::vector<engine::Vector2> _normalJumpPath;
    std::vector<engine::Vector2> _onalaJumpPath;
    std::vector<engine::Vector2> _swingJumpPath;
};
