/*
 * Switches the discharge's attack contacts by turning the simulation of one 2D body on and off.
 * Without a body the switch does nothing and the query answers false.
 */
#include "player/presentation/effect/pom_bili_discharge_attack_collision.h"

#include "engine/core/serialization.h"
#include "engine/physics/rigidbody_2d.h"

void PomBiliDischargeAttackCollision::Serialize(engine::Archive& ar) { ar("_collision", _collision); }

void PomBiliDischargeAttackCollision::OnCreate() {
    // A body that is already bound is kept; the search, inactive objects included, only fills an
    // empty reference.
    if (!_collision) _collision = engine::Ref<engine::Rigidbody2D>(gameObject().GetComponentInChildren<engine::Rigidbody2D>(true));
    // Has to follow the lookup, since without a body the call changes nothing.
    SetColEnable(false);
}

void PomBiliDischargeAttackCollision::SetColEnable(bool enable) {
    if (engine::Rigidbody2D* body = _collision.Get()) body->SetSimulated(enable);
}

bool PomBiliDischargeAttackCollision::isColEnable() const {
    const engine::Rigidbody2D* body = _collision.Get();
    return body != nullptr && body->simulated();
}
