// Player: life, damage, downs, coins and happy points. The hub's damage, down,
// coin and happy events arrive here through the player's subscriptions.
#include <algorithm>

#include "player/ride/i_ride_fit_target.h"
#include "foundation/sound/sound_player.h"
#include "player/player.h"
#include "stage/result/stage_result.h"

void Player::OnDamage(const DamageEvent& event) {
    using Type = DamageEvent::Type;
    const Type type = event.type();
    // A running blink shields from every hit but a pond.
    if (_blink && _blink->isBusy() && type != Type::Ike) return;
    if (_state == OwnerState::BossFit || _state == OwnerState::ChanceTime) return;
    // Strictly less: a barrier of 30 absorbs 29 and lets 30 through. An absorbed hit leaves before
    // _receiveDamage is set.
    if (type == Type::NormalEnemy && event.damage() < _barrierDamage) {
        if (_gameEvent != nullptr) _gameEvent->OnNextBarrier();
        return;
    }
    if (_pomType == PlayerType::Bousui && (type == Type::Mizutamari || type == Type::Ike)) return;
    // Set ahead of the life check, so a hit at life 0 still marks that damage got through.
    _receiveDamage = true;
    if (_life.value() <= 0) return;

    if (type == Type::NormalEnemy) {
        if (_lifeView != nullptr) _lifeView->ShowDamageEffect();
        PlaySoundAtPlayer("SE_POM_Damage");
    }
    int life = std::max(0, _life.value() - event.damage());
    // A pond empties life whatever damage the event carries, even 0.
    if (type == Type::Ike) life = 0;
    // Written before the ride is told, because the ride is also passed whether life has reached 0.
    _life.SetValue(life);
    // A ride takes the hit with Pom (only while riding: the ride-fit state holds it).
    if (IRideFitTarget* ride = rideFitTarget()) ride->OnDamage(_life.value() == 0, event);
    if (type != Type::Ike && _lifeView != nullptr) _lifeView->ShowDamageText(damageTextPosition(), event.damage());

    if (_life.value() > 0) {
        if (_blink && _defaultParam != nullptr) {
            _blink->Start(_defaultParam->blinkNum(), _defaultParam->blinkIntervalSec());
        }
        if (canPlayDamageAnm() && _lifeView != nullptr) _lifeView->PlayDamage();
        return;
    }
    if (_gameEvent == nullptr) return;
    using Down = GameEventDispatcher::DownType;
    // The down is announced here, and the state changes when the event comes back to OnDown. A
    // lethal puddle has no down type of its own and counts as EnemyAttack.
    _gameEvent->OnNextDownPlayer(type == Type::Ike ? Down::Ike : type == Type::Fire ? Down::Fire : Down::EnemyAttack);
}

void Player::OnDown(GameEventDispatcher::DownType downType) {
    _isDead = true;
    _downType = downType;
    // If the state cannot change yet, the type stays in _downType and the flag marks the change as
    // pending; _isDead is already true by then.
    if (!canChangeToDownState()) {
        _checkChangeToDownState = true;
        return;
    }
    ChangeToDownState(downType);
}

void Player::ChangeToDownState(GameEventDispatcher::DownType downType) {
    using Down = GameEventDispatcher::DownType;
    switch (downType) {
        case Down::EnemyAttack:
            ChangeState(OwnerState::DownEnemy);
            break;
        case Down::Fire:
            ChangeState(OwnerState::DownFire);
            break;
        case Down::Naraku:
            // A fall does not pass through OnDamage, so life may still be above 0 here.
            _life.SetValue(0);
            ChangeState(OwnerState::DownNaraku);
            break;
        case Down::Ike:
            ChangeState(OwnerState::DownIke);
            break;
        // Running out of time enters no down state and leaves life as it is.
        case Down::TimeUp:
        default:
            break;
    }
}

void Player::OnGetCoin(int amount) { _coinAmount.SetValue(_coinAmount.value() + amount); }

// Losing 10 with 2 coins left gives 0, not -8.
void Player::OnLostCoin(int amount) { _coinAmount.SetValue(std::max(0, _coinAmount.value() - amount)); }

void Player::OnGetHappy(int amount) { _happyAmount.SetValue(_happyAmount.value() + amount); }

// The stored total stays raw and the rate is applied on reading, so a new _buttonParam changes the
// result for points already collected.
int Player::actualHappy() const {
    return StageResult::ToActualScoreOrKanee(_happyAmount.value(), _buttonParam.happyRate());
}

int Player::actualCoin() const {
    return StageResult::ToActualScoreOrKanee(_coinAmount.value(), _buttonParam.kaneeRate());
}

void Player::OnBattle(DamageType damageType) {
    if (damageType == DamageType::EnemyDamage_Tackle) PlaySoundAtPlayer("SE_POM_MACHO_TackleHit");
}

void Player::PlaySoundAtPlayer(const char* id) const { SoundPlayer::PlayAt(id, position()); }

engine::Vector3 Player::damageTextPosition() const {
    // Without a live text point the number appears at the player's own position.
    if (engine::GameObject* o = _damageTextPos.Get()) return o->transform().position();
    return position();
}
