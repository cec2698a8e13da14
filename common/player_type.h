// The player's thirteen forms. The change-button kinds 0 to 12 carry the same
// numbers. `Player` exposes this enumeration as `Player::Type`.
#pragma once

enum class PlayerType : int {
    Normal = 0,
    Macho = 1,
    Dash = 2,
    Slow = 3,
    Bousui = 4,
    Goumou = 5,
    Biribiri = 6,
    Bakuhatsu = 7,
    Fuwa = 8,
    Pito = 9,
    Biyon = 10,
    Gyuu = 11,
    Maki = 12,
};
