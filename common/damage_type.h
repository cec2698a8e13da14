// The kind of a damage in the contact test. Declared at namespace scope so the
// master data can name it without the enemy code; `DamageTester` exposes it as
// `DamageTester::DamageType`.
#pragma once

enum class DamageType : int {
    Invalid = -1,
    PCDamage = 0,
    EnemyDamage_Stomp = 1,
    EnemyDamage_PushUp = 2,
    EnemyDamage_Tackle = 3,
    EnemyDamage_Headbutt = 4,
    EnemyDamage_Accel = 5,
    EnemyDamage_RideFit = 6,
    EnemyDamage_Discharge = 7,
    EnemyDamage_ChanceAttack = 8,
    Num = 9,
};
