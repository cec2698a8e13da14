/*
 * The failed fit runs as a chain of steps, each ended by a different source: a field hit ends the
 * bounce, the model's event the crash, the x position the run and the tween the last jump.
 * OnUpdate therefore acts only in Jump and AutoMove, and the other two steps wait for a callback.
 * The auto-run is paused during the bounce and again before the final jump, because those steps
 * place Pom themselves. Both callbacks capture this, so OnExit has to drop the tween and the
 * subscription.
 */
#include "player/state/goal_fit_hit_failure_state.h"

#include "player/goal_fit/i_goal_ft_fit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "player/player.h"
#include "player/presentation/player_presentation.h"
#include "player/state/i_fit_state_player.h"

GoalFitHitFailureState::GoalFitHitFailureState(Player& owner, IFitStatePlayer& fitPlayer,
                                               const PlayerPresentation& presentation)
    : PlayerStateBase(owner), _fitPlayer(fitPlayer), _presentation(presentation) {}

void GoalFitHitFailureState::OnEntry() {
    _state = State::Jump;
    if (PlayerMove* move = _owner.playerMove()) move->set_pause(true);
    PomController* pc = _presentation.pomController();
    if (pc != nullptr) pc->StartFitCrash();
    // The bounce uses the current knock-back (a ride may have changed it).
    const DownEnemyAttackStateParam& knock = _owner.actualDownEnemyAttackParam();
    const PlayerMove::Param moveParam =
        _owner.defaultParam() != nullptr ? _owner.defaultParam()->moveParam() : PlayerMove::Param{};
    // The take-off speed comes from the knock-back, while gravity and the fall limit are those of
    // the ordinary jump.
    _jumpMove.Start(knock.jumpSpd, moveParam.jumpGravityScale, moveParam.fallSpdLimit, 0.0f);
    if (IGoalFTFit* goal = IGoalFTFit::Current()) goal->OnHitFailure();
    if (pc != nullptr) {
        _onCompleteFitCrashDisposer = pc->onCompleteFitCrash().Subscribe([this](engine::rx::Unit) { OnCompleteFitCrash(); });
    }
}

void GoalFitHitFailureState::OnUpdate() {
    const float dt = _owner.world().clock().deltaTime();
    switch (_state) {
        case State::Jump: UpdateJump(dt); break;
        case State::AutoMove: {
            // The auto-run carries Pom here from the left: with a jump point of 12 he runs on at
            // 11.9 and jumps at 12.
            if (_owner.position().x < _fitPlayer.goalFitFailureEventData().autoJumpPosX) break;
            // The step changes before the figure is looked up, so a missing figure is logged once
            // and not on every frame.
            _state = State::AutoJump;
            if (PlayerMove* move = _owner.playerMove()) move->set_pause(true);
            IGoalFTFit* goal = IGoalFTFit::Current();
            if (goal == nullptr) {
                engine::Log::Dev("GoalFitHitFailureState: no goal figure to jump onto");
                break;
            }
            if (PomController* pc = _presentation.pomController()) pc->JumpOn();
            const PlayerFitFailureParam fail =
                _owner.defaultParam() != nullptr ? _owner.defaultParam()->goalFitFailureParam() : PlayerFitFailureParam{};
            _jumpTween = engine::TweenManager::Of(_owner.world())
                             .Jump(_owner.transform(), goal->autoJumpTrgLeft(), fail._jumpSpd, 1,
                                   fail._autoFitFumpDuration)
                             .SetEase(engine::Ease::Linear)
                             .SetLink(&_owner.gameObject())
                             .OnComplete([this] { OnCompleteAutoJump(); });
            break;
        }
        default: break;
    }
}

void GoalFitHitFailureState::UpdateJump(float dt) {
    _jumpMove.Update(dt);
    const engine::Vector3 pos = _owner.position();
    const engine::Vector2 p0(pos.x, pos.y);
    // The sideways part is speed times time, so -3 over 0.02 seconds gives -0.06. The vertical
    // part is the change JumpMove worked out for this frame.
    const engine::Vector2 move(_owner.actualDownEnemyAttackParam().jumpMoveSpdX * dt, _jumpMove.delta());
    Nu::Math::Capsule2D capsule = _owner.localCapsule();
    // The capsule is relative to Pom, so both its ends are moved by his position before the test
    // against the field.
    capsule.st = capsule.st + p0;
    capsule.ed = capsule.ed + p0;
    FieldCollision::PlayerHitTestResult hit;
    FieldCollision::PlayerHitTest(hit, capsule, move, p0, _jumpMove.isJumping(), SpecialFieldCollision::ActionType::None);
    _owner.SendPlayerHitTestEvent(hit);
    // The position comes from the hit test and not from adding move, so the field can stop or
    // shift the step.
    _owner.SetPosition(hit.newPos);
    if (!hit.onLanding) return;
    // Landing is set before the call below, which without a model moves straight on to AutoMove
    // and would otherwise be overwritten.
    _state = State::Landing;
    _jumpMove.Stop();
    // Without a model nothing ends the crash: run on at once.
    if (_presentation.pomController() == nullptr) OnCompleteFitCrash();
}

void GoalFitHitFailureState::OnCompleteFitCrash() {
    _state = State::AutoMove;
    if (PomController* pc = _presentation.pomController()) pc->Run(false);
    // Lifting the pause lets the auto-run carry Pom to the jump point; this state does not move
    // him in AutoMove.
    if (PlayerMove* move = _owner.playerMove()) move->set_pause(false);
}

void GoalFitHitFailureState::OnCompleteAutoJump() {
    _fitPlayer.OnGoalFit(IGoalFTFit::Current(), GoalFITResult::ZureLeft);
}

void GoalFitHitFailureState::OnExit() {
    // A jump cut short must not complete later, because its callback would still report a goal
    // fit.
    if (_jumpTween.isActive()) _jumpTween.Kill();
    _jumpTween = engine::TweenHandle();
    _onCompleteFitCrashDisposer.Dispose();
}
