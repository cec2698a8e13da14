/*
 * Builds the jump preview's arcs by stepping a PlayerMove that has no speed ratio sources and
 * summing its per-step deltas. Make fills the arcs once; the lookups then hand out pointers or
 * references into that object, so they last no longer than it does.
 */
#include "player/path/player_jump_path_data.h"

namespace {

// The start callback picks the jump. It runs after MoveStart and before the first Update, so the
// first stored point is already one step away from the origin. A non-positive interval gives an
// empty arc.
template <class StartJump>
std::vector<engine::Vector2> Arc(const PlayerMove::Param& param, const PlayerPathConfig::JumpPathConfig& config,
                                 StartJump start) {
    std::vector<engine::Vector2> arc;
    if (config.timeInterval <= 0.0f) return arc;
    PlayerMove move(param, nullptr, nullptr);
    move.MoveStart();
    start(move);
    engine::Vector2 p;
    // A whole number of steps, not one short of it through rounding.
    const int steps = static_cast<int>(config.totalSimulationTime / config.timeInterval + 1e-3f);
    for (int i = 0; i < steps; ++i) {
        move.Update(config.timeInterval);
        p = p + move.delta();
        arc.push_back(p);
    }
    return arc;
}

}  // namespace

PlayerJumpPathData PlayerJumpPathData::Make(const PlayerMove::Param& param,
                                            const PlayerPathConfig::JumpPathConfig& config) {
    PlayerJumpPathData d;
    d._normalJumpPath = Arc(param, config, [](PlayerMove& m) { m.Jump(); });
    // The air jump rises with the same speed from wherever it starts.
    d._onalaJumpPath = d._normalJumpPath;
    d._swingJumpPath = Arc(param, config, [](PlayerMove& m) { m.SwingJump(); });
    return d;
}

const std::vector<engine::Vector2>* PlayerJumpPathData::GetJumpPath(Type type) const {
    switch (type) {
        case Type::NormalJump: return &_normalJumpPath;
        case Type::OnalaJump: return &_onalaJumpPath;
        default: return nullptr;
    }
}
