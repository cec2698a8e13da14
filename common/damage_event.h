// The payload of the stage hub's damage event.
#pragma once

#include "engine/core/object.h"

class DamageEvent {
public:
    enum class Type : int { Invalid = 0, Fire = 1, NormalEnemy = 2, Mizutamari = 3, Ike = 4 };

    DamageEvent() = default;
    DamageEvent(int damage, Type type, engine::Object* userData) : _damage(damage), _type(type), _userData(userData) {}

    int damage() const { return _damage; }
    Type type() const { return _type; }
    // The sender's extra data; null when there is none or it has been destroyed.
    engine::Object* userData() const { return _userData.Get(); }

    int _damage = 0;
    Type _type = Type::Invalid;
    engine::Ref<engine::Object> _userData;
};
