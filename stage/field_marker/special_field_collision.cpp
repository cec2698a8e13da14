/*
 * Switches a field piece between whole and broken: CheckBreakable answers whether a move
 * qualifies, Break does not repeat that test of the move, and Break and Relocate both go through
 * SetBroken.
 */
#include "stage/field_marker/special_field_collision.h"

#include "engine/core/serialization.h"

void SpecialFieldCollision::OnCreate() {
    _rigidBodyCache = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
}

void SpecialFieldCollision::Serialize(engine::Archive& ar) { ar("_breakableActionType", _breakableActionType); }

bool SpecialFieldCollision::CheckBreakable(ActionType actionType) const {
    if (actionType == ActionType::None || _broken) return false;
    const int want = static_cast<int>(actionType);
    // Every requested bit must be present: flags 3 accept move 1 but refuse move 4.
    return (static_cast<int>(_breakableActionType) & want) == want;
}

void SpecialFieldCollision::Break() {
    if (!_broken) SetBroken(true);
}

void SpecialFieldCollision::SetBroken(bool broken) {
    if (engine::Rigidbody2D* body = _rigidBodyCache.Get()) body->SetSimulated(!broken);
    for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->gameObject().SetActive(!broken);
    _broken = broken;
}

void SpecialFieldCollision::Relocate() { SetBroken(false); }
