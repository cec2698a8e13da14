/*
 * Runs Pom from the player's events and the evaluated touch input. Entry subscribes to landing,
 * wall hits and stomps; each update sends one evaluated action to PlayerActions and then looks for
 * a step off a ledge. _checkWallDown links the two sides: a landing arms the ledge check and a
 * step-off uses it up. Derived states extend these methods and can call DoBasicAction or
 * DispatchAction themselves.
 */
#include "player/state/run_state_base.h"

#include "engine/core/world.h"
#include "player/aim/player_actions.h"
#include "player/player.h"
#include "player/presentation/pom_controller.h"
#include "player/state/i_player_state_effects.h"
#include "stage/event/i_enemy.h"

RunStateBase::RunStateBase(Player& owner, PlayerActions& actions) : PlayerStateBase(owner), _actions(actions) {}

float RunStateBase::deltaTime() const { return _owner.world().clock().deltaTime(); }

void RunStateBase::OnEntry() {
    // The virtual landing, so that a form's own landing is the one bound.
    _onLanding = _owner.onLanding().Subscribe([this](engine::Collider2D* c) { OnLanding(c); });
    _onHitWall = _owner.onHitWall().Subscribe([this](engine::Collider2D* c) { OnHitWall(c); });
    _onStompEnemyDisposer = _owner.onStompEnemy().Subscribe([this](IEnemy* e) { OnStompEnemy(e); });
    // Lifts a pause left by the state before, as when NormalPoleState loses its target in
    // mid-pull.
    if (PlayerMove* move = _owner.playerMove()) move->set_pause(false);
    // Entered in the air, the ledge check stays off until OnLanding arms it.
    _checkWallDown = _owner.isLanding();
    if (!_owner.isJumping()) {
        if (PomController* pc = _owner.pomController()) pc->Run(false);
    }
}

void RunStateBase::OnExit() {
    if (PlayerStatusSpdRatio* ratio = _owner.statusSpdRatio()) {
        ratio->SetInAbnormalZoneSpdRatio(1.0f);
        ratio->SetTackleSpdRatio(1.0f);
    }
    if (PlayerAttackStatus* attack = _owner.attackStatus()) attack->ResetDefaultPlayerStatus();
    _onLanding.Dispose();
    _onHitWall.Dispose();
    _onStompEnemyDisposer.Dispose();
}

void RunStateBase::OnUpdate() { DoBasicAction(); }

bool RunStateBase::DispatchAction(PlayerActionEvaluator::ActionType type, bool allowJump) {
    using Action = PlayerActionEvaluator::ActionType;
    switch (type) {
        // Only a jump reports success; the other actions return false even when they start.
        case Action::Jump: return allowJump && _actions.TryJump();
        case Action::Kenobashi:
        case Action::DashGate: _actions.Kenobashi(); return false;
        case Action::KedamaShot: _actions.KedamaShot(); return false;
        case Action::None: return false;
    }
    return false;
}

RunStateBase::BasicActionResult RunStateBase::DoBasicAction() {
    BasicActionResult result;
    const PlayerActionEvaluator* eval = _owner.actionEvaluator();
    const PlayerInput* input = _owner.playerInput();
    // Without an evaluator or input the action stays None, but the step-off check below still
    // runs.
    if (eval != nullptr && input != nullptr) result.actionType = eval->Evaluate(*input);
    result.jumpSuccess = DispatchAction(result.actionType, true);

    // Comes after the dispatch, so it sees the landing state as a jump in this frame has left it.
    // Clearing the flag makes the fall start once per landing rather than in each frame.
    if (_checkWallDown && _owner.isLanding() && !_owner.isLandingCheckStepOff()) {
        if (PomController* pc = _owner.pomController()) pc->WallDown();
        if (PlayerJumpStatus* jump = _owner.jumpStatus()) jump->OnStepOffJump(_owner.position().y);
        _checkWallDown = false;
    }
    return result;
}

void RunStateBase::OnLanding(engine::Collider2D* /*collider*/) {
    _checkWallDown = true;
    if (PomController* pc = _owner.pomController()) pc->JumpOff(false);
}

void RunStateBase::OnHitWall(engine::Collider2D* /*collider*/) {
    // The player keeps the wall collider of the sweep that raised the event.
    if (_owner.isJumping()) return;
    _owner.ChangeState(Player::OwnerState::WallUp);
}

void RunStateBase::OnStompEnemy(IEnemy* enemy) {
    if (PlayerMove* move = _owner.playerMove()) move->OnEnemyStomp();
    if (IPlayerStateEffects* fx = _owner.stateEffects()) {
        fx->ShowStompEffect(enemy != nullptr ? enemy->stompEffectPos() : _owner.position());
    }
    if (PomController* pc = _owner.pomController()) pc->Stomp();
}
