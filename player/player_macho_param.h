// PlayerMachoParam: the Macho form's tackle ("Game/Param/PlayerMachoParam").
#pragma once

#include "engine/core/serialization.h"

class PlayerMachoParam {
public:
    static constexpr const char* ASSET_PATH = "Game/Param/PlayerMachoParam";
    // Hold time of the action half, on the ground, before the tackle starts.
    float tackleStartTime() const { return _tackleStartTime; }
    // Status speed factor while the tackle is active.
    float tackleSpdRatio() const { return _tackleSpdRatio; }
    // The tackle ends this far before its full distance (the button's specialActionRate).
    float tackleOfStartDistOfs() const { return _tackleOfStartDistOfs; }
    void Serialize(engine::Archive& ar) {
        ar("_tackleStartTime", _tackleStartTime);
        ar("_tackleSpdRatio", _tackleSpdRatio);
        ar("_tackleOfStartDistOfs", _tackleOfStartDistOfs);
    }

    float _tackleStartTime = 0.0f;
    float _tackleSpdRatio = 0.0f;
    float _tackleOfStartDistOfs = 0.0f;
};
