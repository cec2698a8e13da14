// The king mole: the bigger mole, with its own id, bank and sounds.
#pragma once

#include "enemies/field/enemy_mogura.h"

class EnemyKingMole : public EnemyMogura {
public:
    EnemyKingMole() : EnemyMogura("EnemyKingMole") {}
    void Serialize(engine::Archive& ar) { EnemyMogura::Serialize(ar); }
    std::string_view apperSe() const override { return "SE_E_Mole_02_Appear"; }
};
