/*
 * Reads the rates by name and turns them into tables indexed by enum value. Serialize fills the
 * named fields, then PostLoad copies them into the tables and builds the stomp curve, so this
 * order must hold before a rate is looked up. The table lookups check their index first and answer
 * 1 or null when it is outside.
 */
#include "enemies/damage/damage_attack_rate_param.h"

#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"

void DamageAttackRateParam::ChanceTimeAttackParam::Serialize(engine::Archive& ar) {
    ar("_normal", _normal);
    ar("_legend", _legend);
    ar("_god", _god);
}

// The strings name the values in the stored asset, so a renamed member must keep its old string
// unless the asset changes too.
void DamageAttackRateParam::Serialize(engine::Archive& ar) {
    ar("_pomTackle", _pomTackle);
    ar("_pomPushUp", _pomPushUp);
    ar("_pomHeadbutt", _pomHeadbutt);
    ar("_pomDischarge", _pomDischarge);
    ar("_pomBomb", _pomBomb);
    ar("_pomMakiTornado", _pomMakiTornado);
    ar("_pomAccel", _pomAccel);
    ar("_pomStompAtkRate", _pomStompAtkRate);
    ar("_rideFitDogRoar", _rideFitDogRoar);
    ar("_rideCannonBoy", _rideCannonBoy);
    ar("_rideCartTurboLv1", _rideCartTurboLv1);
    ar("_rideCartTurboLv2", _rideCartTurboLv2);
    ar("_criticalAtkRate", _criticalAtkRate);
    ar("_chanceAttackNormal", _chanceAttackNormal);
    ar("_chanceAttackMacho", _chanceAttackMacho);
    ar("_chanceAttackByun", _chanceAttackByun);
    ar("_chanceAttackNoro", _chanceAttackNoro);
    ar("_chanceAttackKachi", _chanceAttackKachi);
    ar("_chanceAttackChapu", _chanceAttackChapu);
    ar("_chanceAttackBiri", _chanceAttackBiri);
    ar("_chanceAttackBomb", _chanceAttackBomb);
    ar("_chanceAttackFuwa", _chanceAttackFuwa);
    ar("_chanceAttackPito", _chanceAttackPito);
    ar("_chanceAttackByon", _chanceAttackByon);
    ar("_chanceAttackGyu", _chanceAttackGyu);
    ar("_chanceAttackMaki", _chanceAttackMaki);
    ar("_enemyHit", _enemyHit);
    ar("_enemyCrabBubble", _enemyCrabBubble);
    ar("_enemyFatCatWave", _enemyFatCatWave);
    ar("_enemyThrowCatFish", _enemyThrowCatFish);
    ar("_enemyMammothIce", _enemyMammothIce);
    ar("_enemyMammothUnchi", _enemyMammothUnchi);
    ar("_enemyMammothBigUnchi", _enemyMammothBigUnchi);
    ar("_enemyZakoNinjaShuriken", _enemyZakoNinjaShuriken);
}

void DamageAttackRateParam::PostLoad() {
    // Row order must match PomAttackType's numeric values, not the order of the fields: _pomPushUp
    // is read second but sits at index 6. The rates are copied, so a field changed later reaches
    // the table only through another PostLoad.
    _pomAtkRateTable = {_pomTackle,      _pomHeadbutt,      _pomDischarge,      _pomBomb,
                        _pomMakiTornado, _pomAccel,         _pomPushUp,         _rideFitDogRoar,
                        _rideCartTurboLv1, _rideCartTurboLv2, _rideCannonBoy};
    // Same rule for EnemyAttackType: _enemyHit at 0 up to _enemyZakoNinjaShuriken at 7.
    _enemyAtkRateTable = {_enemyHit,        _enemyCrabBubble,   _enemyFatCatWave,      _enemyThrowCatFish,
                          _enemyMammothIce, _enemyMammothUnchi, _enemyMammothBigUnchi, _enemyZakoNinjaShuriken};
    // Indexed by form: Bousui takes Chapu and Goumou Kachi.
    _chanceTimeAtkRateTable = {_chanceAttackNormal, _chanceAttackMacho, _chanceAttackByun, _chanceAttackNoro,
                               _chanceAttackChapu,  _chanceAttackKachi, _chanceAttackBiri, _chanceAttackBomb,
                               _chanceAttackFuwa,   _chanceAttackPito,  _chanceAttackByon, _chanceAttackGyu,
                               _chanceAttackMaki};
    _clampedStompAtkRateCurve = std::make_unique<ClampedAnimationCurve>(_pomStompAtkRate);
}

float DamageAttackRateParam::pomAtkRate(PomAttackType type) const {
    const int i = static_cast<int>(type);
    // Catches a negative or too large enum value before it indexes the array.
    return i >= 0 && i < kPomAttackTypeNum ? _pomAtkRateTable[static_cast<size_t>(i)] : 1.0f;
}

float DamageAttackRateParam::enemyAtkRate(EnemyAttackType type) const {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kEnemyAttackTypeNum ? _enemyAtkRateTable[static_cast<size_t>(i)] : 1.0f;
}

const DamageAttackRateParam::ChanceTimeAttackParam* DamageAttackRateParam::chanceTimeAtkRate(PlayerType form) const {
    const int i = static_cast<int>(form);
    // The pointer leads into this object's own table, so it is valid only while the asset lives.
    return i >= 0 && i < kPlayerTypeNum ? &_chanceTimeAtkRateTable[static_cast<size_t>(i)] : nullptr;
}

float DamageAttackRateParam::stompAtkRate(float fallHeight) const {
    // The clamped curve is null until PostLoad, and a curve without keys has no range to clamp to;
    // both count as a neutral rate.
    if (_clampedStompAtkRateCurve == nullptr || _pomStompAtkRate.length() == 0) return 1.0f;
    return _clampedStompAtkRateCurve->Evaluate(fallHeight);
}
