// The player's status in the contact test with enemies and objects. Declared at
// namespace scope so the player can keep it without the enemy code; the contact
// test exposes it as `DamageTester::PlayerStatus`.
#pragma once

enum class PlayerStatus : int {
    Normal = 0,
    Macho = 1,
    Goumou = 2,
    BiliBili = 3,
    RideFit = 4,
    Accel = 5,
    ChanceAttack = 6,
    Num = 7,
    Invalid = 7,
};
