// ST_FitSlotDram: one drum of the fit slot. It stands on a random picture when
// its object is shown and reels (drops its picture) when it is hidden.
#pragma once

#include <optional>

#include "engine/core/object.h"

class ST_FitSlotParam;

namespace engine {
class Archive;
}

class ST_FitSlotDram : public engine::Component {
public:
    // Draws a picture and shows its template; none when the drum already stands
    // (nothing changes) or the slot has no pictures (the drum reels).
    std::optional<int> Stop(const ST_FitSlotParam& param);
    void Reel();

    bool isStop() const { return _pictureID.has_value(); }
    std::optional<int> pictureID() const { return _pictureID; }
    engine::GameObject* pictureGO() const { return _pictureGO.Get(); }

    void Serialize(engine::Archive&) {}

private:
    std::optional<int> _pictureID;
    engine::Ref<engine::GameObject> _pictureGO;
};
