/*
 * Works on one shadow reference that may be empty: Start may set its visibility once, and Update
 * recasts it after a move.
 */
#include "stage/shadow/basic_marukage_behavior.h"

#include "engine/core/serialization.h"
#include "foundation/graphics/graphics_settings.h"
#include "stage/shadow/marukage.h"

void BasicMarukageBehavior::Serialize(engine::Archive& ar) {
    ar("_syncRealtimeShadowConfig", _syncRealtimeShadowConfig);
    ar("_marukage", _marukage);
}

void BasicMarukageBehavior::Start() {
    // The setting is read only here, so a later change needs a call to SetVisible. Without the
    // flag the shadow keeps its present visibility.
    if (_syncRealtimeShadowConfig) SetVisible(!GraphicsSettings::IsRealtimeShadowOn());
}

void BasicMarukageBehavior::Update() {
    Marukage* m = _marukage.Get();
    // A hidden shadow is not cast, even when it has moved.
    if (m != nullptr && m->gameObject().activeSelf() && m->moveFromCastPos()) m->Cast(true);
}

void BasicMarukageBehavior::SetVisible(bool visible) {
    if (Marukage* m = _marukage.Get()) m->gameObject().SetActive(visible);
}

Marukage* BasicMarukageBehavior::marukage() const { return _marukage.Get(); }

void BasicMarukageBehavior::SetMarukage(Marukage* m) { _marukage = engine::Ref<Marukage>(m); }
