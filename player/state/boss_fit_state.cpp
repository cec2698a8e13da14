/*
 * Takes Pom through the closing jump onto the boss as a chain of phases that advance one way.
 * Entry holds the run and waits for the delayed ready event, which releases it again. OnUpdate
 * then watches Pom's x, holds the run once more at the jump-off point and places Pom along an arc
 * computed from elapsed time. Reaching the end hides the model and raises the goal event.
 */
#include "player/state/boss_fit_state.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/nu/nu_jump.h"
#include "player/player.h"
#include "player/state/i_boss_battle_stage.h"

// The floor keeps the arc's top from lying below either end. With endY 3 and topY 1 the top
// becomes 3; with endY -2 and topY -1 it becomes 0, the start height.
float BossFitState::ArcHeight(float t, float endY, float topY) {
    return Nu::Jump::Height(endY, t, std::max(topY, std::max(0.0f, endY)));
}

float BossFitState::ArcT(float time, float duration) { return duration > 0.0f ? time / duration : 1.0f; }

void BossFitState::OnEntry() {
    if (PlayerMove* move = _owner.playerMove()) move->set_pause(true);
    if (PomController* pc = _owner.pomController()) pc->StartChanceAttackIdle();
    const float wait = _owner.defaultParam() != nullptr ? _owner.defaultParam()->bossFitParam()._startWaitTime : 0.0f;
    if (GameEventDispatcher* hub = _owner.gameEvent()) {
        _onReadyBossFitDisposer =
            hub->onReadyBossFit().Delay(wait).Subscribe([this](engine::rx::Unit) { StartBossFit(); });
    }
    _state = State::WaitStart;
    if (IBossBattleStage::Current() == nullptr) engine::Log::Dev("BossFitState: no boss stage to fit onto");
    _owner.SetCursorDispEnable(false);
}

void BossFitState::OnExit() { _onReadyBossFitDisposer.Dispose(); }

void BossFitState::StartBossFit() {
    if (PomController* pc = _owner.pomController()) pc->EndChanceAttack();
    _state = State::MoveToAutoJump;
    if (PlayerMove* move = _owner.playerMove()) move->set_pause(false);
}

void BossFitState::OnUpdate() {
    IBossBattleStage* stage = IBossBattleStage::Current();
    // Without a boss the phase and its clock stand still, so a begun arc resumes where it stopped.
    if (stage == nullptr || !stage->hasBoss()) return;
    const engine::Vector3 pos = _owner.position();
    switch (_state) {
        case State::MoveToAutoJump: {
            if (pos.x <= stage->autoJumpStartPosX()) break;
            if (PlayerMove* move = _owner.playerMove()) move->set_pause(true);
            _time = 0.0f;
            _state = State::AutoJump;
            if (PomController* pc = _owner.pomController()) pc->JumpOn();
            // Heights are stored relative to the take-off point: from y 1 to an end at y 4, _endY
            // is 3.
            _endY = stage->autoJumpEndPos().y - pos.y;
            _topY = stage->autoJumpTopY() - pos.y;
            _autoJumpStartPos = engine::Vector2(pos.x, pos.y);
            break;
        }
        case State::AutoJump: {
            _time += _owner.world().clock().deltaTime();
            const float t = ArcT(_time, _owner.defaultParam() != nullptr
                                            ? _owner.defaultParam()->bossFitParam()._autoJumpTime
                                            : 0.0f);
            const engine::Vector3 end = stage->autoJumpEndPos();
            if (t < 1.0f) {
                const float x = _autoJumpStartPos.x + (end.x - _autoJumpStartPos.x) * t;
                const float y = _autoJumpStartPos.y + ArcHeight(t, _endY, _topY);
                _owner.SetPosition(engine::Vector2(x, y));  // z 0
                break;
            }
            // Leaving AutoJump here makes the hiding and the goal event happen once, since Fit has
            // no case below.
            _state = State::Fit;
            _owner.SetPosition(engine::Vector2(end.x, end.y));
            if (PomController* pc = _owner.pomController()) pc->SetVisible(false);
            if (GameEventDispatcher* hub = _owner.gameEvent()) hub->OnNextFitGoal();
            break;
        }
        default: break;
    }
}
