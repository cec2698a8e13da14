/*
 * Plays the chance attack as a relay of events between the boss stage, the presentation facade and
 * the player state. The downed boss starts the charge pose, its completion starts the stage's
 * charge, the finished cut-in sets the attack's power and starts the attack animation, and that
 * animation's end calls StartAttack. The derived state then runs a tween sequence that jumps to
 * the boss, stomps and jumps home. The recovery event can break the chain at any link, and OnExit
 * gives back the run, the camera and the cursor.
 */
#include "player/state/chance_time_state.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "foundation/sound/sound_player.h"
#include "player/player.h"
#include "player/state/i_boss_battle_stage.h"
#include "stage/camera/game_camera_controller.h"
#include "stage/manager/stage_manager.h"

namespace {

// Does nothing once the stage manager is gone, so a state left during teardown can still call it.
void SetCameraPause(bool pause) {
    if (!StageManager::IsAlive()) return;
    if (GameCameraController* cam = StageManager::Instance()->camController()) cam->SetPause(pause);
}

}  // namespace

// ------------------------------------------------------------------ base

void StateChanceTimeBase::OnEntry() {
    // Looked up once per entry; the handlers and StartAttack all use this pointer and accept null.
    _bossStage = IBossBattleStage::Current();
    if (PlayerMove* move = _owner.playerMove()) move->set_pause(true);
    _disposers.Clear();
    if (GameEventDispatcher* hub = _owner.gameEvent()) {
        _disposers.Add(hub->onDownChanceTime().Subscribe([this](engine::rx::Unit) { OnChanceTimeDown(); }));
        _disposers.Add(hub->onRecoverChanceTime().Subscribe([this](engine::rx::Unit) { OnRecover(); }));
    }
    if (_bossStage != nullptr) {
        _disposers.Add(_bossStage->onCompleteCutin().Subscribe([this](engine::rx::Unit) { OnCompleteCutin(); }));
    } else {
        engine::Log::Dev("StateChanceTime: no boss stage; the chance attack cannot be charged");
    }
    if (PomController* pc = _owner.pomController()) {
        _disposers.Add(pc->onCompleteBattleChargeOn().Subscribe([this](engine::rx::Unit) { OnCompleteChargeOn(); }));
        _disposers.Add(pc->onCompleteBattleAttackOn().Subscribe([this](engine::rx::Unit) { OnCompleteAttackOn(); }));
    }
    if (PlayerAttackStatus* status = _owner.attackStatus()) {
        status->set_playerStatus(PlayerStatus::ChanceAttack);
        status->set_specialAttackStatus(PlayerAttackStatus::SpecialAttack::ChanceAttack);
    }
    SetCameraPause(true);
    if (PomController* pc = _owner.pomController()) pc->StartChanceAttackIdle();
    _owner.SetCursorDispEnable(false);
}

// Subscriptions are dropped before EndChanceAttack, so an event the facade raised while ending
// would no longer reach this state.
void StateChanceTimeBase::OnExit() {
    if (PlayerAttackStatus* status = _owner.attackStatus()) status->ResetDefaultPlayerStatus();
    if (PlayerMove* move = _owner.playerMove()) move->set_pause(false);
    _disposers.Clear();
    _owner.SetCursorDispEnable(true);
    SetCameraPause(false);
    if (PomController* pc = _owner.pomController()) pc->EndChanceAttack();
}

void StateChanceTimeBase::OnChanceTimeDown() {
    if (PomController* pc = _owner.pomController()) pc->StartChanceAttackCharge();
}

void StateChanceTimeBase::OnCompleteChargeOn() {
    if (_bossStage != nullptr) _bossStage->StartCharge();
}

void StateChanceTimeBase::OnCompleteCutin() {
    if (PlayerAttackStatus* status = _owner.attackStatus()) {
        // The ratio is set before the attack animation starts, so it is in place by the time of
        // the stomp. Without a stage it is 0.
        status->set_chanceAttackPowerRatio(_bossStage != nullptr ? _bossStage->powerRatio() : 0.0f);
    }
    if (PomController* pc = _owner.pomController()) pc->StartChanceAttack();
}

void StateChanceTimeBase::OnCompleteAttackOn() { StartAttack(); }

// Makes no check of how far the attack has come, so recovery ends the state during the charge, the
// cut-in or the jumps alike.
void StateChanceTimeBase::OnRecover() { _owner.ChangeState(Player::OwnerState::Normal); }

// ------------------------------------------------------------------ normal

void StateChanceTimeNormal::OnEntry() {
    StateChanceTimeBase::OnEntry();
    const auto* param = engine::Resources::Load<ChanceAttackParam>(ChanceAttackParam::ASSET_PATH);
    if (param == nullptr) engine::Log::Dev("StateChanceTimeNormal: no chance-attack parameters; the jumps take no time");
    // Assigned in place: the held copy keeps its curves' room.
    if (param != nullptr) {
        _param = param->normalParam();
    } else {
        // The empty parameters replace values held from an earlier entry; their durations of 0
        // leave the sequence's order unchanged.
        _param = ChanceAttackParam::NormalParam{};
    }
}

void StateChanceTimeNormal::OnExit() {
    StateChanceTimeBase::OnExit();
}

void StateChanceTimeNormal::StartAttack() {
    IBossBattleStage* stage = bossStage();
    // Returning here builds no sequence, so completion is not reported and the state stays until
    // the recovery event.
    if (stage == nullptr || !stage->hasBoss()) {
        engine::Log::Dev("StateChanceTimeNormal: no boss to attack");
        return;
    }
    engine::Transform& t = _owner.transform();
    // Read before the first tween moves Pom, so the second jump ends where the first began.
    const engine::Vector3 home = t.position();
    const engine::Vector3 target = stage->chanceTimeStompPos();
    const ChanceAttackParam::JumpParam& go = _param.attackJumpParam;
    const ChanceAttackParam::JumpParam& back = _param.backJumpParam;
    engine::TweenManager& tweens = engine::TweenManager::Of(_owner.world());
    _sequence = tweens.CreateSequence();
    _sequence.Append(tweens.Jump(t, target, go.jumpPower, 1, go.jumpDuration).SetEase(go.ease()));
    // Sits between the two jumps, so it runs on arrival. With 0.4 s out and 0.3 s back, the stomp
    // comes at 0.4 s and the completion report at 0.7 s.
    _sequence.AppendCallback([this] {
        if (PomController* pc = _owner.pomController()) pc->Stomp();
        SoundPlayer::Play("SE_STAGECMN_HitChanceAttack");
    });
    _sequence.Append(tweens.Jump(t, home, back.jumpPower, 1, back.jumpDuration).SetEase(back.ease()));
    Player* owner = &_owner;
    // Ties the sequence to the player's object, whose transform it moves and whose owner its
    // callbacks use.
    _sequence.SetLink(&_owner.gameObject());
    _sequence.OnComplete([owner] {
        if (PomController* pc = owner->pomController()) pc->StartChanceAttackLand();
        if (GameEventDispatcher* hub = owner->gameEvent()) hub->OnNextCompleteChanceAttack();
    });
}
