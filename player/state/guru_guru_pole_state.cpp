/*
 * Pom is moved by hand through the pull, the circling and the launch, with PolePosition working
 * out the path on the pole. The state's _pos is the place that counts: each step changes it, and
 * it is written to the transform while the auto-run is paused. OnEntry stores the tuning object
 * before it touches the player, so a null _guruguruParam also means that nothing was set up.
 * OnUpdate then returns to the run state, and OnExit skips the undoing.
 */
#include "player/state/guru_guru_pole_state.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "player/aim/aim_contracts.h"
#include "player/aim/guru_guru_pole_param.h"
#include "player/player.h"
#include "player/presentation/pom_controller.h"

// ---------------------------------------------------------------- pole position

void GuruGuruPoleState::PolePosition::Start(engine::Vector3 pos, const IGuruGuruPoleAimTarget* pole,
                                            const GuruGuruPoleParam* param) {
    _pole = pole;
    _param = param;
    _angleDeg = 0.0f;
    const float top = pole->poleTopY();
    _curPos = pos;
    // std::clamp needs a lower bound no greater than the upper one, hence the std::min. With a
    // bottom of 1 and a top of 4, a height of 6 becomes 4; a bottom above the top simply gives the
    // top.
    _curPos.y = std::clamp(pos.y, std::min(pole->poleBottomY(), top), top);
    pole->GetPolePosXZFromRotInfo(_curPos.x, _curPos.z, _angleDeg);
    // Arriving at the top begins with the wait there, since there is no climb left to do.
    if (_curPos.y >= top) {
        _timer = param->waitForChangeDir();
        _state = State::DownWait;
    } else {
        _state = State::Up;
    }
}

void GuruGuruPoleState::PolePosition::Update(float dt) {
    if (_pole == nullptr || _param == nullptr) return;
    _angleDeg += _param->rotSpd() * dt;
    // One subtraction is enough while a step is less than a full turn: 355 plus 10 gives 365,
    // which becomes 5.
    if (_angleDeg >= 360.0f) _angleDeg -= 360.0f;
    _pole->GetPolePosXZFromRotInfo(_curPos.x, _curPos.z, _angleDeg);
    switch (_state) {
        case State::Up:
            _curPos.y += _param->upDownSpd() * dt;
            if (_curPos.y >= _pole->poleTopY()) {
                // The overshoot is cut off: from 3.95 a step of 0.06 would give 4.01, and a top of
                // 4 brings it back to 4.
                _curPos.y = _pole->poleTopY();
                _state = State::DownWait;
                _timer = _param->waitForChangeDir();
            }
            break;
        case State::Down:
            _curPos.y -= _param->upDownSpd() * dt;
            if (_curPos.y <= _pole->poleBottomY()) {
                _curPos.y = _pole->poleBottomY();
                _state = State::UpWait;
                _timer = _param->waitForChangeDir();
            }
            break;
        case State::UpWait:
        case State::DownWait:
            _timer -= dt;
            // The waits are named after the move that follows, so UpWait is spent at the bottom
            // and DownWait at the top.
            if (_timer <= 0.0f) _state = _state == State::UpWait ? State::Up : State::Down;
            break;
        // Only the height stands still; the angle has already advanced above.
        case State::StopYMove: break;
    }
}

engine::Vector3 GuruGuruPoleState::PolePosition::GetPosByAngleDeg(float angleDeg) const {
    // This works on a copy, so asking for another angle leaves the current place unchanged.
    // Without a pole the current place is returned as it is.
    engine::Vector3 p = _curPos;
    if (_pole != nullptr) _pole->GetPolePosXZFromRotInfo(p.x, p.z, angleDeg);
    return p;
}

// ---------------------------------------------------------------- state

void GuruGuruPoleState::OnEntry() {
    engine::Trace::Write("player", "state GuruGuruPole");
    PomController* pc = _owner.pomController();
    _kenobashiLine = engine::Ref<IKenobashiLine>(pc != nullptr ? pc->kenobashiLine() : nullptr);
    IKenobashiAimTarget* target = _owner.curKenobashiAimTarget();
    _target = engine::Ref<IKenobashiAimTarget>(target);
    _guruguruPole = target != nullptr ? target->guruGuruPole() : nullptr;
    _guruguruParam = _guruguruPole != nullptr ? _guruguruPole->param() : nullptr;
    _state = State::HookShotMove;
    if (_guruguruParam == nullptr) {
        engine::Log::Dev("GuruGuruPoleState: the target is no circling pole with tuning; Pom runs on");
        // Returning before the pause and the camera calls leaves nothing to undo.
        return;
    }
    if (PlayerMove* move = _owner.playerMove()) move->set_pause(true);
    _pos = _owner.transform().position();
    if (PlayerJumpStatus* jump = _owner.jumpStatus()) jump->OnShotPole();
    if (pc != nullptr) pc->PolePull();
    if (PlayerCamFollowPosistion* follow = _owner.camFollowPoint()) follow->BeginFixPos(target->lookAt());
    if (GameEventDispatcher* hub = _owner.gameEvent()) hub->OnNextEnterCamHintArea(_guruguruParam->camAnm_Guruguru());
    _owner.SetCalcIdealYSelf(true);
    _owner.SetSpecialMoveMove(true);
}

void GuruGuruPoleState::OnUpdate() {
    // This is tested on every frame because the steps below use the target and the tuning without
    // further checks.
    if (_guruguruParam == nullptr || _target.Get() == nullptr) {
        _owner.ChangeState(Player::OwnerState::Normal);
        return;
    }
    const float dt = _owner.world().clock().deltaTime();
    switch (_state) {
        case State::HookShotMove: {
            const PomDefaultParamObj* param = _owner.defaultParam();
            const engine::Vector3 attach = _target.Get()->attachPos();
            // The pull aims one radius to the left of the attach point: with the point at x = 10
            // and a radius of 2 Pom heads for 8.
            const engine::Vector2 goal(attach.x - _guruguruParam->rotRadius(), attach.y);
            const engine::Vector2 d(goal.x - _pos.x, goal.y - _pos.y);
            const float step = (param != nullptr ? param->hookShotMoveSpeed() : 0.0f) * dt;
            // A distance no longer than the step counts as arrival, so he does not overshoot. From
            // 0.3 away with a step of 0.2 he moves once, and the remaining 0.1 ends the pull.
            if (d.magnitude() > step) {
                const engine::Vector2 move = d.normalized() * step;
                _pos.x += move.x;
                _pos.y += move.y;
            } else {
                _state = State::Rot;
                _polePosition.Start(_pos, _guruguruPole, _guruguruParam);
                // Start may have clamped the height and has put x and z on the circle at angle 0,
                // so the place is read back.
                _pos = _polePosition.pos();
            }
            break;
        }
        case State::Rot: {
            _polePosition.Update(dt);
            _pos = _polePosition.pos();
            _guruguruPole->SetAttachPosY(_pos.y);
            const PlayerInput* input = _owner.playerInput();
            if (input != nullptr && input->isAnyScreenTouchTrg()) {
                // The launch waits for the next update, which uses the height reached on this
                // frame.
                _polePosition.SetState(PolePosition::State::StopYMove);
                _state = State::WaitLaunch;
            }
            break;
        }
        case State::WaitLaunch: {
            _pos = _polePosition.GetPosByAngleDeg(90.0f);
            // The launch point is written before the pause is lifted and the special jump begins,
            // so the jump starts from there. The return below skips the usual write at the end.
            _owner.transform().SetPosition(_pos);
            PlayerMove* move = _owner.playerMove();
            if (move != nullptr) move->set_pause(false);
            if (PomController* pc = _owner.pomController()) pc->StartGuruGuruPoleLaunch();
            if (IKenobashiLine* line = _kenobashiLine.Get()) line->StartAshibaJump();
            if (move != nullptr) {
                const GuruGuruPoleParam& p = *_guruguruParam;
                move->SpecialJump(p.jumpSpd(), p.gravityRatioAnm(), p.gravityRatioAnmTime(), p.moveSpdRatioAnm(),
                                  p.moveSpdRatioAnmTime());
            }
            _owner.ChangeState(Player::OwnerState::Normal);
            return;
        }
    }
    const PlayerMove* move = _owner.playerMove();
    // Once the auto-run is no longer paused, the transform is left alone.
    if (move != nullptr && move->pause()) _owner.transform().SetPosition(_pos);
}

void GuruGuruPoleState::OnExit() {
    if (_guruguruParam != nullptr) {
        _owner.SetSpecialMoveMove(false);
        _owner.SetCalcIdealYSelf(false);
        _owner.transform().SetPosition(_pos);
        if (PlayerCamFollowPosistion* follow = _owner.camFollowPoint()) follow->EndFixPos();
        // The return camera needs the tuning object, so this has to come before the pointers are
        // cleared.
        if (GameEventDispatcher* hub = _owner.gameEvent()) hub->OnNextEnterCamHintArea(_guruguruParam->camAnm_Back());
    }
    _kenobashiLine.Reset();
    _target.Reset();
    _guruguruPole = nullptr;
    _guruguruParam = nullptr;
    // This stands outside the condition, so a target that could not be used is released as well.
    _owner.SetCurKenobashiTarget(nullptr);
}
