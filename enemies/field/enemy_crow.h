// The crow: a plain field enemy that only plays its animations.
#pragma once

#include "enemies/field/plain_field_enemy.h"

class EnemyCrow : public PlainFieldEnemy {
public:
    void Serialize(engine::Archive& ar) { PlainFieldEnemy::Serialize(ar); }
};
