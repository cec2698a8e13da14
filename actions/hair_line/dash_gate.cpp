/*
 * Stores the gate's three markers after the base class's own fields, through SerializeBase.
 */
#include "actions/hair_line/dash_gate.h"

#include "engine/core/serialization.h"

void DashGate::Serialize(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_attachTarget", _attachTarget);
    ar("_leftArmAttachPos", _leftArmAttachPos);
    ar("_rightArmAttachPos", _rightArmAttachPos);
}
