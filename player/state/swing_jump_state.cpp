/*
 * Swings Pom on a line around the aim target up to the launch angle, then hands over to a jump.
 * Entry pauses the normal move and records the line's length and angle; each update advances the
 * angle, places Pom and, at the launch angle, starts the jump and asks for the normal run. Exit
 * lifts the pause and clears the target.
 */
#include "player/state/swing_jump_state.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "player/aim/aim_contracts.h"
#include "player/player.h"
#include "player/presentation/pom_controller.h"

// The share of the swing done: from -60 to a launch at 40, an angle of -10 gives 1 - 50 / 100 =
// 0.5.
float SwingJumpState::SwingT(float angleDeg, float startDeg, float launchDeg) {
    const float span = launchDeg - startDeg;
    // Begun at the launch angle there is no swing left: it is over.
    if (span == 0.0f) return 1.0f;
    return 1.0f - (launchDeg - angleDeg) / span;
}

void SwingJumpState::OnEntry() {
    engine::Trace::Write("player", "state SwingJump");
    if (PlayerMove* move = _owner.playerMove()) move->set_pause(true);
    _pos = _owner.transform().position();
    const IKenobashiAimTarget* target = _owner.curKenobashiAimTarget();
    const engine::Vector3 attach = target != nullptr ? target->attachPos() : _pos;
    const engine::Vector2 d(attach.x - _pos.x, attach.y - _pos.y);
    _swingJumpLineDistStart = d.magnitude();
    // Taking off 90 makes 0 the angle of hanging straight below the target; a target 45 degrees up
    // and ahead gives -45, with Pom behind it.
    _swingJumpAngleDeg = _swingJumpAngleDegStart = std::atan2(d.y, d.x) * 57.29578f - 90.0f;
    if (PomController* pc = _owner.pomController()) pc->LineSwing();
}

void SwingJumpState::OnUpdate() {
    const IKenobashiAimTarget* target = _owner.curKenobashiAimTarget();
    const PomDefaultParamObj* param = _owner.defaultParam();
    if (target == nullptr || param == nullptr) {
        _owner.ChangeState(Player::OwnerState::Normal);
        return;
    }
    const float dt = _owner.world().clock().deltaTime();
    const float launch = param->swingJumpLaunchAngleDeg();
    // An entry angle already past the launch angle is cut back to it, so the jump comes on the
    // first update.
    _swingJumpAngleDeg = std::min(_swingJumpAngleDeg + param->swingJumpRotAngleSpeedDeg() * dt, launch);
    const float t = SwingT(_swingJumpAngleDeg, _swingJumpAngleDegStart, launch);
    PomController* pc = _owner.pomController();
    if (pc != nullptr) pc->SetSwingT(t);
    // The line goes evenly from its entry length to the roll distance: from 5 to 2, half way is
    // 3.5.
    const float dist = _swingJumpLineDistStart + t * (param->swingJumpRollMinDist() - _swingJumpLineDistStart);
    const float a = _swingJumpAngleDeg * 0.017453292f;
    const engine::Vector3 attach = target->attachPos();
    _pos.x = attach.x + std::sin(a) * dist;
    _pos.y = attach.y - std::cos(a) * dist;
    _owner.transform().SetPosition(_pos);
    if (_swingJumpAngleDeg < launch) return;
    _owner.RaiseSwingJump();
    if (PlayerMove* move = _owner.playerMove()) move->SwingJump();
    if (PlayerJumpStatus* jump = _owner.jumpStatus()) jump->OnJump(PlayerJumpStatus::JumpType::SwingJump, _pos.y);
    if (pc != nullptr) pc->LineSwingJumpOn();
    _owner.ChangeState(Player::OwnerState::Normal);
}

void SwingJumpState::OnExit() {
    if (PlayerMove* move = _owner.playerMove()) move->set_pause(false);
    _owner.transform().SetPosition(_pos);
    _owner.SetCurKenobashiTarget(nullptr);
}
