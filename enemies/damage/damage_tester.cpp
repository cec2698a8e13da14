/*
 * Decides who is hurt when the player and an enemy touch, from the player's status, the way of
 * contact and the enemy's attribute. Test first writes PCDamage, then the branch for the status
 * overwrites it only for a winning combination, so whatever is not listed hurts the player. The
 * functions keep no state between calls.
 */
#include "enemies/damage/damage_tester.h"

namespace {

using Approach = DamageTester::PlayerApproach;
using Attribute = DamageTester::EnemyAttribute;

// TogeUp stops stomps but not the approaches checked with this helper.
bool NormalOrTogeUp(Attribute a) { return a == Attribute::Normal || a == Attribute::TogeUp; }

}  // namespace

bool DamageTester::IsEnemyDamage(DamageType type) {
    // Both ends are excluded, so the enemy kinds must stay declared between PCDamage and Num.
    return static_cast<int>(type) > static_cast<int>(DamageType::PCDamage) &&
           static_cast<int>(type) < static_cast<int>(DamageType::Num);
}

void DamageTester::Test(Result& result, const Target& target) {
    // Must come before the switch, since the branches write only on a win.
    result.damageType = DamageType::PCDamage;
    const Approach approach = target.playerApproach;
    const Attribute attribute = target.enemyAttribute;
    switch (target.playerStatus) {
        case PlayerStatus::Normal: Test_Normal(result, approach, attribute); break;
        case PlayerStatus::Macho: Test_Macho(result, approach, attribute); break;
        case PlayerStatus::Goumou: Test_Gomou(result, approach, attribute); break;
        case PlayerStatus::BiliBili:
            if (approach == Approach::Stomp && attribute == Attribute::Normal) {
                result.damageType = DamageType::EnemyDamage_Stomp;
            } else if (approach == Approach::Discharge) {
                // The attribute is not looked at, so a discharge wins even against Fire or Water.
                result.damageType = DamageType::EnemyDamage_Discharge;
            }
            break;
        case PlayerStatus::RideFit: Test_RideFit(result, approach, attribute); break;
        case PlayerStatus::Accel: Test_Accel(result, approach, attribute); break;
        // Neither approach nor attribute matters in this status.
        case PlayerStatus::ChanceAttack: result.damageType = DamageType::EnemyDamage_ChanceAttack; break;
        default: break;  // Num/Invalid and anything out of range hurt the player
    }
}

void DamageTester::Test_Normal(Result& result, PlayerApproach approach, EnemyAttribute attribute) {
    if (approach == Approach::Stomp && attribute == Attribute::Normal) result.damageType = DamageType::EnemyDamage_Stomp;
}

void DamageTester::Test_Macho(Result& result, PlayerApproach approach, EnemyAttribute attribute) {
    if (approach == Approach::Stomp && attribute == Attribute::Normal) {
        result.damageType = DamageType::EnemyDamage_Stomp;
    } else if (approach == Approach::PushUp && NormalOrTogeUp(attribute)) {
        result.damageType = DamageType::EnemyDamage_PushUp;
    } else if (approach == Approach::Tackle && NormalOrTogeUp(attribute)) {
        result.damageType = DamageType::EnemyDamage_Tackle;
    }
}

void DamageTester::Test_Gomou(Result& result, PlayerApproach approach, EnemyAttribute attribute) {
    // Headbutt also wins against TogeWhole, which stops Macho's tackle and push-up; Fire and Water
    // still hurt the player.
    if (approach == Approach::HeadButt &&
        (NormalOrTogeUp(attribute) || attribute == Attribute::TogeWhole)) {
        result.damageType = DamageType::EnemyDamage_Headbutt;
    } else if (approach == Approach::Stomp && attribute == Attribute::Normal) {
        result.damageType = DamageType::EnemyDamage_Stomp;
    }
}

void DamageTester::Test_RideFit(Result& result, PlayerApproach approach, EnemyAttribute) {
    // A ride wins only through its own attack; a stomp in this status hurts the player even
    // against Normal.
    if (approach == Approach::RideFitAttack) result.damageType = DamageType::EnemyDamage_RideFit;
}

void DamageTester::Test_Accel(Result& result, PlayerApproach approach, EnemyAttribute attribute) {
    // Side contact, a loss for Normal or Macho, wins here; a stomp is stricter and fails on
    // TogeUp.
    if ((approach == Approach::Side && NormalOrTogeUp(attribute)) ||
        (approach == Approach::Stomp && attribute == Attribute::Normal)) {
        result.damageType = DamageType::EnemyDamage_Accel;
    }
}
