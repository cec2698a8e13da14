/*
 * Binds one mission row's three references when serialized and sets its mark and text on demand.
 */
#include "stage/pause/map_contents_ready_mission_info.h"

#include "engine/core/serialization.h"

void MapContentsReadyMissionInfo::Serialize(engine::Archive& ar) {
    ar("_text", _text);
    ar("_onImage", _onImage);
    ar("_offImage", _offImage);
}

void MapContentsReadyMissionInfo::Initialize(bool cleared, const std::string& text) {
    // A row missing one reference still gets the others.
    if (engine::GameObject* on = _onImage.Get()) on->SetActive(cleared);
    if (engine::GameObject* off = _offImage.Get()) off->SetActive(!cleared);
    if (engine::ui::Text* t = _text.Get()) t->SetText(text);
}
