/*
 * Carries Pom along the hair line to a pole and hands over to the model's dance. Entry pauses the
 * auto-run and copies the position into _pos, which OnUpdate then steers and writes back to the
 * transform. Arrival starts the dance, and its completion event places Pom, lifts the pause and
 * returns to Normal. Exit drops the subscription and the target.
 */
#include "player/state/normal_pole_state.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "player/aim/aim_contracts.h"
#include "player/player.h"
#include "player/presentation/pom_controller.h"

namespace {

// The pull ends this far left of the attach point.
constexpr float kPullGoalOfsX = -0.5f;

}  // namespace

void NormalPoleState::OnEntry() {
    engine::Trace::Write("player", "state NormalPole");
    PomController* pc = _owner.pomController();
    if (pc != nullptr) {
        _onCompletePoleDanceEvent =
            pc->onCompletePoleDance().Subscribe([this](engine::rx::Unit) { OnCompletePoleDance(); });
    }
    if (PlayerMove* move = _owner.playerMove()) move->set_pause(true);
    _pos = _owner.transform().position();
    if (PlayerJumpStatus* jump = _owner.jumpStatus()) jump->OnShotPole();
    if (PlayerCamFollowPosistion* follow = _owner.camFollowPoint()) follow->BeginPolePull();
    if (pc != nullptr) pc->PolePull();
    _owner.RaisePolePull();
    _state = State::HookShotMove;
}

void NormalPoleState::OnUpdate() {
    const IKenobashiAimTarget* target = _owner.curKenobashiAimTarget();
    const PomDefaultParamObj* param = _owner.defaultParam();
    if (_state == State::HookShotMove) {
        if (target == nullptr || param == nullptr) {
            _owner.ChangeState(Player::OwnerState::Normal);
            return;
        }
        const engine::Vector3 attach = target->attachPos();
        const engine::Vector2 goal(attach.x + kPullGoalOfsX, attach.y);
        const engine::Vector2 d(goal.x - _pos.x, goal.y - _pos.y);
        const float step = param->hookShotMoveSpeed() * _owner.world().clock().deltaTime();
        // Still further away than one frame's step: at speed 10 and a frame of 0.02 the step is
        // 0.2, so a gap of 1 shrinks by 0.2, while a gap of 0.15 counts as arrival. This keeps Pom
        // from overshooting the goal.
        if (d.magnitude() > step) {
            const engine::Vector2 move = d.normalized() * step;
            _pos.x += move.x;
            _pos.y += move.y;
        } else {
            _pos.x = attach.x;
            _pos.y = attach.y;
            // Set before PoleDance, since OnCompletePoleDance ignores a call in any other state.
            _state = State::GroundOn;
            if (PomController* pc = _owner.pomController()) {
                pc->PoleDance();
            } else {
                // Without a model no dance plays: it is over at once.
                _owner.transform().SetPosition(_pos);
                OnCompletePoleDance();
                return;
            }
        }
    }
    const PlayerMove* move = _owner.playerMove();
    // Once the pause is lifted the player's own step moves Pom, so _pos must not overwrite it.
    if (move != nullptr && move->pause()) _owner.transform().SetPosition(_pos);
}

void NormalPoleState::OnCompletePoleDance() {
    if (_state != State::GroundOn) return;
    // _pos is the attach point by now: (10, 3) puts Pom down at (10.5, 2.5).
    _pos.x += _PoleDanceMoveDistX;
    _pos.y += _PoleDanceMoveDistY;
    _owner.SetPosition(engine::Vector2(_pos.x, _pos.y));
    if (PlayerMove* move = _owner.playerMove()) move->set_pause(false);
    _state = State::WaitGroundOff;
    if (PlayerCamFollowPosistion* follow = _owner.camFollowPoint()) follow->EndPoleMove();
    _owner.ChangeState(Player::OwnerState::Normal);
}

void NormalPoleState::OnExit() {
    _onCompletePoleDanceEvent.Dispose();
    _owner.SetCurKenobashiTarget(nullptr);
}
