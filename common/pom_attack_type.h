// The player's attack kinds in the damage rule. Declared at namespace scope so
// the player's collision can carry it without the enemy code; the damage rule's
// `DamageAttackRateParam` exposes it as `DamageAttackRateParam::PomAttackType`.
#pragma once

enum class PomAttackType : int {
    Tackle = 0,
    Headbutt = 1,
    Discharge = 2,
    Bomb = 3,
    MakiTornado = 4,
    Accel = 5,
    PushuUp = 6,
    Ride_Dog_Roar = 7,
    Ride_Cart_TurboLv1 = 8,
    Ride_Cart_TurboLv2 = 9,
    Ride_Cannon_Boy = 10,
};
