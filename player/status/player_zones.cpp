// Player: the stage's zones (fire, puddle, pond) turned into the zone status,
// its speed, its look and its sounds.
#include "player/player.h"

// Asked only when a zone is entered; an effect already running is not stopped by a later blink or
// state change. A player without a blink counts as not blinking.
bool Player::canReceiveAbnormal() const {
    const bool blinking = _blink && _blink->isBusy();
    return !blinking && _state != OwnerState::BossFit && _state != OwnerState::ChanceTime;
}

// Needs the normal run, ground contact and no zone effect, and the effect includes its recovery
// time.
bool Player::canStartDownBoss() const {
    const bool affected = _abnormalStatus && _abnormalStatus->receiveEffect();
    return _state == OwnerState::Normal && _isLanding && !affected;
}

bool Player::isTackleForm() const {
    if (_pomType != PlayerType::Macho || !_attackStatus) return false;
    if (_attackStatus->specialAttackStatus() != PlayerAttackStatus::SpecialAttack::Tackle) return false;
    // Falling ends the tackle even while the attack status still says Tackle. Without a movement
    // object Pom counts as not falling.
    return !(_playerMove && _playerMove->isFallingJumping());
}

void Player::OnInMizutamari(bool in) {
    // Leaving is passed on before any check, so a blinking player still starts to recover. If the
    // entry was refused, the status ignores the leave.
    if (!in) {
        _abnormalStatus->OnExit();
        return;
    }
    if (!canReceiveAbnormal() || _defaultParam == nullptr) return;
    _abnormalStatus->OnEnter(_defaultParam->mizutamariParam(), DamageEvent::Type::Mizutamari);
}

void Player::OnInTakibi(bool in) {
    if (!in) {
        _abnormalStatus->OnExit();
        return;
    }
    if (!canReceiveAbnormal() || _defaultParam == nullptr) return;
    // Rising through a bonfire in an explosion jump is no harm.
    const bool explosionRise = _jumpStatus->latestJumpType() == PlayerJumpStatus::JumpType::ExplosionOnalaJump &&
                               _playerMove && _playerMove->isRisingJumping();
    // The entry is dropped, not postponed: falling back through the same fire has no effect unless
    // the zone reports an entry again.
    if (explosionRise) return;
    _abnormalStatus->OnEnter(_defaultParam->takibiParam(), DamageEvent::Type::Fire);
}

void Player::OnZoneEffectChanged(bool received) {
    // Still valid when the effect ends, because the status keeps its type on reset.
    const DamageEvent::Type type = _abnormalStatus->damageType();
    if (type != DamageEvent::Type::Fire && type != DamageEvent::Type::Mizutamari) return;
    // The tread sound belongs to the start of a puddle effect; its end and fire are silent here.
    if (type == DamageEvent::Type::Mizutamari && received) PlaySoundAtPlayer("SE_GMK_Water_Tread");
    if (_lifeView != nullptr) _lifeView->SetZoneEffect(type, received);
}

void Player::OnInPond(bool inPond) {
    // A ratio of 1 is normal speed, used on leaving and also when there are no parameters.
    _statusSpdRatio->SetInPondSpdRatio(inPond && _defaultParam != nullptr ? _defaultParam->pondSpdRatio() : 1.0f);
    _jumpStatus->SetInIke(inPond);
    PlaySoundAtPlayer(inPond ? "SE_GMK_Pond_Drop" : "SE_GMK_Pond_Jump");
    if (inPond && _lifeView != nullptr) _lifeView->ShowPondSplash(position());
}
