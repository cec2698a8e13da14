// Tuning asset of the damage rule's multipliers, indexed by attack kind after load.
#pragma once

#include <array>
#include <memory>

#include "engine/anim/animation_curve.h"
#include "foundation/nu/clamped_animation_curve.h"
#include "player/life/player_damage_param.h"
#include "common/player_type.h"
#include "common/pom_attack_type.h"

namespace engine {
class Archive;
}

class DamageAttackRateParam {
public:
    using PomAttackType = ::PomAttackType;
    using ChangeButtonLevel = ::ChangeButtonLevel;

    // The values are table indices: a new kind needs the next number, a larger kEnemyAttackTypeNum
    // and an entry at the same place in PostLoad's table.
    enum class EnemyAttackType : int {
        NormalHit = 0,
        CrabBubble = 1,
        FatCatWave = 2,
        ThrowCatFish = 3,
        MammothIce = 4,
        MammothUnchi = 5,
        MammothBigUnchi = 6,
        ZakoNinjaShuriken = 7,
    };

    // Table sizes, kept by hand in step with the enums. With too large a count the extra float
    // entries would be 0, since a short initialiser list zero-fills the rest.
    static constexpr int kPomAttackTypeNum = 11;
    static constexpr int kEnemyAttackTypeNum = 8;
    static constexpr int kPlayerTypeNum = 13;

    // One form's multipliers, one per button level, neutral until read.
    class ChanceTimeAttackParam {
    public:
        float normal() const { return _normal; }
        float legend() const { return _legend; }
        float god() const { return _god; }
        void Serialize(engine::Archive& ar);

        float _normal = 1.0f;
        float _legend = 1.0f;
        float _god = 1.0f;
    };

    DamageAttackRateParam() = default;
    // Deleting the copies also removes the implicit moves, so the asset stays where it was created
    // and is passed by pointer or reference.
    DamageAttackRateParam(const DamageAttackRateParam&) = delete;
    DamageAttackRateParam& operator=(const DamageAttackRateParam&) = delete;

    void Serialize(engine::Archive& ar);
    // Builds the index tables and the clamped stomp curve.
    void PostLoad();

    float pomAtkRate(PomAttackType type) const;
    float enemyAtkRate(EnemyAttackType type) const;
    // The form's entry; null outside the 13 forms.
    const ChanceTimeAttackParam* chanceTimeAtkRate(PlayerType form) const;
    // Takes a height difference, not a position; it may be negative.
    float stompAtkRate(float fallHeight) const;
    float criticalAtkRate() const { return _criticalAtkRate; }

    float _pomTackle = 1.0f, _pomPushUp = 1.0f, _pomHeadbutt = 1.0f, _pomDischarge = 1.0f, _pomBomb = 1.0f,
          _pomMakiTornado = 1.0f, _pomAccel = 1.0f;
    // Rate over fall height; without keys the stomp rate is 1.
    engine::AnimationCurve _pomStompAtkRate;
    float _rideFitDogRoar = 1.0f, _rideCannonBoy = 1.0f, _rideCartTurboLv1 = 1.0f, _rideCartTurboLv2 = 1.0f;
    float _criticalAtkRate = 1.0f;
    ChanceTimeAttackParam _chanceAttackNormal, _chanceAttackMacho, _chanceAttackByun, _chanceAttackNoro,
        _chanceAttackKachi, _chanceAttackChapu, _chanceAttackBiri, _chanceAttackBomb, _chanceAttackFuwa,
        _chanceAttackPito, _chanceAttackByon, _chanceAttackGyu, _chanceAttackMaki;
    float _enemyHit = 1.0f, _enemyCrabBubble = 1.0f, _enemyFatCatWave = 1.0f, _enemyThrowCatFish = 1.0f,
          _enemyMammothIce = 1.0f, _enemyMammothUnchi = 1.0f, _enemyMammothBigUnchi = 1.0f,
          _enemyZakoNinjaShuriken = 1.0f;

private:
    // Zero until PostLoad, so a valid kind looked up before it gives 0 rather than the neutral 1.
    std::array<float, kPomAttackTypeNum> _pomAtkRateTable{};
    std::array<float, kEnemyAttackTypeNum> _enemyAtkRateTable{};
    // Holds copies of the _chanceAttack fields in PlayerType order, which differs from their
    // declaration order: Chapu sits before Kachi here.
    std::array<ChanceTimeAttackParam, kPlayerTypeNum> _chanceTimeAtkRateTable{};
    std::unique_ptr<ClampedAnimationCurve> _clampedStompAtkRateCurve;
};
