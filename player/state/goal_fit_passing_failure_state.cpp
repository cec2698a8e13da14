/*
 * The way back to the figure is split between OnUpdate, which watches landing and position, and
 * two jump tweens whose completions start the next step or report the fit. The auto-run carries
 * Pom up to the turn; from then on it is paused, and AutoMove walks him left by setting his
 * position. One handle serves both tweens, since the second starts only after the first has
 * completed. A separate one-time check for stepping off runs beside these steps.
 */
#include "player/state/goal_fit_passing_failure_state.h"

#include "player/goal_fit/i_goal_ft_fit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "player/player.h"
#include "player/presentation/player_presentation.h"
#include "player/state/i_fit_state_player.h"

GoalFitPassingFailureState::GoalFitPassingFailureState(Player& owner, IFitStatePlayer& fitPlayer,
                                                       const PlayerPresentation& presentation)
    : PlayerStateBase(owner), _fitPlayer(fitPlayer), _presentation(presentation) {}

const PlayerFitFailureParam& GoalFitPassingFailureState::failureParam() const {
    // The fallback is static because the method returns a reference, which must outlive the call.
    static const PlayerFitFailureParam kNone{};
    return _owner.defaultParam() != nullptr ? _owner.defaultParam()->goalFitFailureParam() : kNone;
}

void GoalFitPassingFailureState::OnEntry() {
    _state = State::WaitLanding;
    _checkWallDown = true;
}

void GoalFitPassingFailureState::OnUpdate() {
    const engine::Vector3 pos = _owner.position();
    PomController* pc = _presentation.pomController();
    switch (_state) {
        case State::WaitLanding:
            if (!_owner.isLanding()) break;
            // The turn point is measured from where Pom lands: landing at x = 10 with an offset of
            // 2 makes him turn at 12.
            _turnStartPosX = pos.x + failureParam()._turnStartPosXOfs;
            _state = State::TurnWait;
            if (pc != nullptr) pc->JumpOff(false);
            break;
        case State::TurnWait: {
            // Passing the point in the air is not enough; the turn then waits until he is on the
            // ground.
            if (pos.x < _turnStartPosX || !_owner.isLanding()) break;
            _state = State::TurnJump;
            // The auto-run has to stop before the tween starts, or both would move the same
            // transform.
            if (PlayerMove* move = _owner.playerMove()) move->set_pause(true);
            const PlayerFitFailureParam& f = failureParam();
            if (pc != nullptr) pc->TurnJump(f._turnRotAnmDuration);
            _tween = engine::TweenManager::Of(_owner.world())
                         .Jump(_owner.transform(), engine::Vector3(pos.x + f._turnJumpMoveX, pos.y, pos.z),
                               f._turnJumpSpd, 1, f._turnJumpDuration)
                         .SetEase(engine::Ease::Linear)
                         .SetLink(&_owner.gameObject())
                         .OnComplete([this] { OnCompleteTurnJump(); });
            break;
        }
        case State::AutoMove: {
            const float dt = _owner.world().clock().deltaTime();
            const float spd = _owner.playerMove() != nullptr ? _owner.playerMove()->runMoveSpdXRaw() : 0.0f;
            // Pom walks left here, so a speed of 5 over 0.02 seconds takes 0.1 from x. Without a
            // PlayerMove the speed is 0 and he stays where he is.
            const engine::Vector2 p(pos.x - spd * dt, pos.y);
            _owner.SetPosition(p);
            // He comes from the right, so the walk goes on while x is still greater than the jump
            // point.
            if (p.x > _fitPlayer.goalFitFailureEventData().autoJumpPosX) break;
            // Leaving AutoMove first stops the walk even when no figure is found, and keeps the
            // message below to a single one.
            _state = State::AutoJump;
            IGoalFTFit* goal = IGoalFTFit::Current();
            if (goal == nullptr) {
                engine::Log::Dev("GoalFitPassingFailureState: no goal figure to jump onto");
                break;
            }
            if (pc != nullptr) pc->JumpOn();
            const PlayerFitFailureParam& f = failureParam();
            _tween = engine::TweenManager::Of(_owner.world())
                         .Jump(_owner.transform(), goal->autoJumpTrgRight(), f._jumpSpd, 1, f._autoFitFumpDuration)
                         .SetEase(engine::Ease::Linear)
                         .SetLink(&_owner.gameObject())
                         .OnComplete([this] { OnCompleteAutoJump(); });
            break;
        }
        default: break;
    }
    // Standing after the switch, this check applies in every step. The flag, set on entry, lets it
    // act at most once per visit.
    if (_checkWallDown && _owner.isLanding() && !_owner.isLandingCheckStepOff()) {
        if (pc != nullptr) pc->WallDown();
        if (PlayerJumpStatus* jump = _owner.jumpStatus()) jump->OnStepOffJump(_owner.position().y);
        _checkWallDown = false;
    }
}

void GoalFitPassingFailureState::OnCompleteTurnJump() {
    if (PomController* pc = _presentation.pomController()) pc->JumpOff(false);
    // This starts the leftward walk, which begins only once the turning jump has ended.
    _state = State::AutoMove;
}

void GoalFitPassingFailureState::OnCompleteAutoJump() {
    _fitPlayer.OnGoalFit(IGoalFTFit::Current(), GoalFITResult::ZureRight);
}

void GoalFitPassingFailureState::SafeKillTween() {
    // Killing a playing jump keeps its completion from changing the step or reporting a fit after
    // the state has been left.
    if (_tween.isPlaying()) _tween.Kill();
    _tween = engine::TweenHandle();
}
