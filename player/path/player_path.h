// PlayerPath: a design-time preview of the line Pom runs or jumps from a marker,
// simulated against the field (a run along the ground, or a stored jump arc),
// with the box it spans and the snapping of placed items onto it. Nothing in
// play uses it; tools and tests do.
#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "foundation/nu/nu_math.h"

namespace engine {
class Archive;
struct ColliderHit2D;
}  // namespace engine

// Tuning of the preview (asset data, "Game/Param/PlayerPathConfig").
struct PlayerPathConfig {
    static constexpr const char* ASSET_PATH = "Game/Param/PlayerPathConfig";
    struct JumpPathConfig {
        float timeInterval = 0.0f;
        float totalSimulationTime = 0.0f;
        float swingStartAngle = 0.0f;
        float swingAngleInterval = 0.0f;
        float normalJumpProtOffsetY = 0.0f;
        float swingCircleProtOffsetY = 0.0f;
    };
    struct RunPathConfig {
        float distInterval = 0.0f;
        float stepMaxHeight = 0.0f;
        float sarchDistanceNextGround = 0.0f;
        float protOffsetY = 0.0f;
        bool isStep(float y1, float y2) const;
    };
    JumpPathConfig jumpPathConfig;
    RunPathConfig runPathConfig;
    float footOffsetY = 0.0f;

    void Serialize(engine::Archive& ar);

    // The ground straight below pos, lifted along its normal by footOffsetY; pos when none.
    engine::Vector2 ApplyGroundOffsetY(engine::Vector2 pos) const;
    engine::Vector2 ApplyGroundOffsetY(const engine::ColliderHit2D& hit) const;
};

class PlayerPath {
public:
    // A run along the ground from start, until a pit, a drop or rise too big to
    // walk, or a wall without a step on top.
    void SimulateRun(engine::Vector2 start, const PlayerPathConfig& config, int maxPoints = 2000);
    // A stored arc of offsets from start; it ends before the first segment that
    // meets the field.
    void SimulateJump(engine::Vector2 start, const PlayerPathConfig& config, const std::vector<engine::Vector2>& arc);

    // pos moved onto the path at its x, with doSnap true, when it lies strictly
    // inside the path's box and a path segment spans its x; else pos.
    engine::Vector3 Snap(engine::Vector3 pos, bool& doSnap) const;
    bool Contain(const Nu::Math::AABB2D& bounds) const;
    // The nearest point (the first of equals); -1 for an empty path.
    int CalcClosestIndex(engine::Vector2 pos) const;

    const std::vector<engine::Vector2>& points() const { return _points; }
    const Nu::Math::AABB2D& aabb() const { return _aabb; }
    void SetPoints(std::vector<engine::Vector2> points);

private:
    std::vector<engine::Vector2> _points;
    Nu::Math::AABB2D _aabb;
};
