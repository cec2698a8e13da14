// Tuning asset of the plain enemies' damage and life. Kept as data beside the
// master table; nothing in the running game reads it.
#pragma once

#include "engine/core/serialization.h"

class CommonEnemyParamObj {
public:
    static constexpr const char* ASSET_PATH_CAT = "Game/Param/EnemyCatParamObj";
    static constexpr const char* ASSET_PATH_CROW = "Game/Param/EnemyCrowParamObj";

    void Serialize(engine::Archive& ar) {
        ar("_damage", _damage);
        ar("_hp", _hp);
    }
    int damage() const { return _damage; }
    int hp() const { return _hp; }

private:
    int _damage = 1;
    int _hp = 1;
};
