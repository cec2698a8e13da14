// One mission row of the stage map's ready page (also laid out in the pause
// window): the mission text and the cleared or open mark.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace engine {
class Archive;
}

class MapContentsReadyMissionInfo : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    // Cleared: the "on" mark shown and the "off" mark hidden, the reverse otherwise.
    void Initialize(bool cleared, const std::string& text);

private:
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::GameObject> _onImage;
    engine::Ref<engine::GameObject> _offImage;
};
