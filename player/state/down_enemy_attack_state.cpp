/*
 * Moves Pom through the knock-back with a jump of its own while a separate chain of events leads
 * to the game over. OnEntry pauses the auto-run, starts the jump and sets up the subscriptions;
 * OnUpdate sweeps Pom through the field as long as the state is Jump. The game over hangs on the
 * animation and the delay alone, so it does not wait for the landing. OnExit disposes the
 * subscriptions because their callbacks capture this.
 */
#include "player/state/down_enemy_attack_state.h"

#include "engine/core/world.h"
#include "engine/rx/sources.h"
#include "player/collision/field_collision.h"
#include "player/player.h"
#include "player/presentation/pom_button_controller.h"
#include "player/presentation/pom_controller.h"

DownEnemyAttackState::DownEnemyAttackState(Player& owner) : PlayerStateBase(owner) {}

void DownEnemyAttackState::OnEntry() {
    _owner.SetSystemMovePause(true);
    const PomDefaultParamObj* param = _owner.defaultParam();
    const PlayerMove::Param move = param != nullptr ? param->moveParam() : PlayerMove::Param{};
    _jumpMove.Start(_owner.actualDownEnemyAttackParam().jumpSpd, move.jumpGravityScale, move.fallSpdLimit,
                    PlayerMove::_DefaultUpspdLimitAtMinusGravity);
    PomController* pc = _owner.pomController();
    if (pc != nullptr) pc->DownOn(PomController::DownType::Normal);
    _state = State::Jump;

    const double downTime = param != nullptr ? param->enemyDownTime() : 0.0;
    if (pc == nullptr) {
        // Without a model no down animation completes: the down time runs from entry.
        _downEventDisposer = engine::rx::Timer(downTime).Subscribe([this](engine::rx::Unit) { RaiseGameOver(); });
        return;
    }
    _downEventDisposer =
        pc->onCompleteDown().Delay(downTime).Subscribe([this](engine::rx::Unit) { RaiseGameOver(); });
    // The model and the button controller are fetched again when the event comes, and a null one
    // just skips the button's dead animation.
    _onStartDead2Disposer = pc->onStartDead2().Subscribe([this](engine::rx::Unit) {
        PomController* model = _owner.pomController();
        PomButtonController* button = _owner.presentation().buttonController();
        if (model != nullptr && button != nullptr) button->StartDead(model->moveRotDeg());
    });
}

void DownEnemyAttackState::RaiseGameOver() {
    if (GameEventDispatcher* hub = _owner.gameEvent()) hub->OnNextGameOver();
}

void DownEnemyAttackState::OnUpdate() {
    if (_state != State::Jump) return;
    const float dt = _owner.world().clock().deltaTime();
    _jumpMove.Update(dt);
    // The x part is a speed and needs dt, while delta() is already this frame's distance: a speed
    // of -3 over 0.02 s moves Pom by -0.06.
    const engine::Vector2 move(_owner.actualDownEnemyAttackParam().jumpMoveSpdX * dt, _jumpMove.delta());
    const engine::Vector3 pos3 = _owner.position();
    const engine::Vector2 pos(pos3.x, pos3.y);
    // The capsule is relative to Pom, so both ends are shifted to the world before the sweep.
    Nu::Math::Capsule2D capsule = _owner.localCapsule();
    capsule.st = capsule.st + pos;
    capsule.ed = capsule.ed + pos;

    FieldCollision::PlayerHitTestResult result;
    FieldCollision::PlayerHitTest(result, capsule, move, pos, _jumpMove.isJumping(),
                                  SpecialFieldCollision::ActionType::None);
    _owner.SendPlayerHitTestEvent(result);
    if (result.onHitCeil) _jumpMove.StartForcedFall();
    if (result.onLanding) {
        _state = State::Down;
        _jumpMove.Stop();
        if (PomController* pc = _owner.pomController()) pc->DownLand();
    }
    // Runs in the landing frame too, so Pom rests at the swept position; later updates return at
    // the top.
    _owner.SetPosition(result.newPos);
}

void DownEnemyAttackState::OnExit() {
    _downEventDisposer.Dispose();
    _onStartDead2Disposer.Dispose();
}
