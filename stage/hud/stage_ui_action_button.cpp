/*
 * Keeps one active flag and mirrors it in two objects switched in opposite ways, so only one look
 * shows; either reference may be empty.
 */
#include "stage/hud/stage_ui_action_button.h"

#include "engine/core/serialization.h"

void StageUIActionButton::Serialize(engine::Archive& ar) {
    ar("_offImage", _offImage);
    ar("_onImage", _onImage);
}

void StageUIActionButton::Initialize(Type) { SetInputActive(false); }

void StageUIActionButton::SetInputActive(bool active) {
    _active = active;
    if (engine::GameObject* on = _onImage.Get()) on->SetActive(active);
    if (engine::GameObject* off = _offImage.Get()) off->SetActive(!active);
}
