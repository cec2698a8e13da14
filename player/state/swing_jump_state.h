// SwingJumpState: Pom swings on a hook round the line's attach point, forward at
// the tuning's angular speed while the line shortens to the roll distance, and
// is flung on at the launch angle. The auto-run is paused while he swings.
#pragma once

#include "engine/math/vector.h"
#include "player/state/player_state_base.h"

class SwingJumpState final : public PlayerStateBase {
public:
    explicit SwingJumpState(Player& owner) : PlayerStateBase(owner) {}

    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;

    // 0 hangs straight below the attach point; growing angles swing forward.
    float swingAngleDeg() const { return _swingJumpAngleDeg; }
    float swingAngleDegStart() const { return _swingJumpAngleDegStart; }
    float lineDistStart() const { return _swingJumpLineDistStart; }
    // The swing's progress from the start angle (0) to the launch angle (1); a
    // swing begun at the launch angle is at 1.
    static float SwingT(float angleDeg, float startDeg, float launchDeg);

private:
    float _swingJumpAngleDeg = 0.0f;
    float _swingJumpAngleDegStart = 0.0f;
    float _swingJumpLineDistStart = 0.0f;
    engine::Vector3 _pos;
};
