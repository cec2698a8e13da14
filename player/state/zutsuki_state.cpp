/*
 * Runs the headbutt in two phases told apart by two flags: a wind-up counted down in OnUpdate,
 * then a drop that OnStartDrop begins. The drop is first asked of the model, whose animation event
 * starts it; without a model OnUpdate starts it directly. The landing event ends the state, and
 * OnExit undoes what the phases changed in the player's speed and attack status.
 */
#include "player/state/zutsuki_state.h"

#include "stage/event/i_enemy.h"
#include "engine/core/world.h"
#include "player/player.h"
#include "player/presentation/pom_controller.h"
#include "player/state/i_player_state_effects.h"

ZutsukiState::ZutsukiState(Player& owner, IPlayerStateEffects* effects) : PlayerStateBase(owner), _effects(effects) {}

void ZutsukiState::OnEntry() {
    PomController* pc = _owner.pomController();
    // The three subscriptions last from entry to exit only, so landings and stomps in other states
    // do not reach this one.
    _onLandingDisposer = _owner.onLanding().Subscribe([this](engine::Collider2D* c) { OnLanding(c); });
    _onStompEnemyDisposer = _owner.onStompEnemy().Subscribe([this](IEnemy* e) { OnStompEnemy(e); });
    if (pc != nullptr) {
        _onStartDropDisposer = pc->onStartHeadbuttDrop().Subscribe([this](engine::rx::Unit) { OnStartDrop(); });
    }
    const PomDefaultParamObj* param = _owner.defaultParam();
    // Assigned in place: the held copy keeps its curves' room.
    if (param != nullptr) {
        _param = param->zutsukiParam();
    } else {
        _param = Param{};
    }
    _playerMove = _owner.playerMove();
    if (_playerMove != nullptr) {
        // Both ratios at zero hold Pom in place until OnStartDrop sets the drop's own.
        _playerMove->set_spdRatioX(0.0f);
        _playerMove->set_spdRatioY(0.0f);
    }
    // A wind-up time of zero or less makes the first OnUpdate request the drop.
    _timer = _param._zutsukiTameTime;
    _dropRequested = false;
    _dropping = false;
    if (pc != nullptr) pc->StartHeadbutt();
}

void ZutsukiState::OnUpdate() {
    // Once requested, the drop is not requested again while the animation event is awaited.
    if (_dropRequested) return;
    if (_timer > 0.0f) _timer -= _owner.world().clock().deltaTime();
    if (_timer > 0.0f) return;
    _dropRequested = true;
    if (PomController* pc = _owner.pomController()) {
        pc->StartHeadbuttDrop();
    } else {
        // Without a model no drop animation event comes: the drop begins now.
        OnStartDrop();
    }
}

void ZutsukiState::OnStartDrop() {
    // A second start event in the same headbutt changes nothing.
    if (_dropping) return;
    _dropping = true;
    // The jump is turned into a fall before the drop ratios are set, so they do not speed up a
    // rise.
    if (_playerMove != nullptr && _playerMove->isRisingJumping()) _playerMove->OnFallingStart();
    if (PlayerAttackStatus* status = _owner.attackStatus()) {
        status->set_specialAttackStatus(PlayerAttackStatus::SpecialAttack::HeadButt);
    }
    if (_playerMove != nullptr) {
        _playerMove->set_spdRatioX(_param._zutsukiSpdRatioX);
        _playerMove->set_spdRatioY(_param._zutsukiSpdRatioY);
    }
}

void ZutsukiState::OnStompEnemy(IEnemy* enemy) {
    // No stomp bounce during the headbutt: the drop goes on.
    if (_effects == nullptr) return;
    _effects->ShowStompEffect(enemy != nullptr ? enemy->stompEffectPos() : _owner.position());
}

void ZutsukiState::OnLanding(engine::Collider2D* /*collider*/) {
    // The landing goes through the same call as an enemy stomp, which gives the bounce.
    if (_playerMove != nullptr) _playerMove->OnEnemyStomp();
    if (PomController* pc = _owner.pomController()) pc->Stomp();
    if (_effects != nullptr) {
        _effects->PlayHeadButtLandEffect();
        _effects->StopFallEffect();
    }
    // Comes last: the effects and the bounce are done before the state is left.
    _owner.ChangeState(Player::OwnerState::Normal);
}

void ZutsukiState::OnExit() {
    // Disposed first, so no event can restart the drop while the values below are being restored.
    _onLandingDisposer.Dispose();
    _onStompEnemyDisposer.Dispose();
    _onStartDropDisposer.Dispose();
    if (_effects != nullptr) _effects->StopFallEffect();
    if (_playerMove != nullptr) {
        _playerMove->set_spdRatioY(1.0f);
        _playerMove->set_spdRatioX(1.0f);
    }
    if (PlayerAttackStatus* status = _owner.attackStatus()) status->ResetDefaultPlayerStatus();
}
