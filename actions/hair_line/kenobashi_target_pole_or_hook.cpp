/*
 * Loads a target whose kind comes from scene data, and replaces an unsupported kind at start,
 * before OnRelocate runs.
 */
#include "actions/hair_line/kenobashi_target_pole_or_hook.h"

#include "engine/core/log.h"
#include "engine/core/serialization.h"

void KenobashiTargetPoleOrHook::Serialize(engine::Archive& ar) {
    // The kind is handled here because SerializeBase leaves it out.
    ar("_type", _type);
    SerializeBase(ar);
    ar("_attachTarget", _attachTarget);
}

void KenobashiTargetPoleOrHook::OnStart() {
    if (_type == Type::Hook || _type == Type::Pole) return;
    engine::Log::Dev("KenobashiTargetPoleOrHook '" + name() + "': kind " + std::to_string(static_cast<int>(_type)) +
                     " is neither Hook nor Pole; read as Hook");
    _type = Type::Hook;
}
