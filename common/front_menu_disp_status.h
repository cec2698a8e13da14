// Which front-menu buttons a menu view wants while it shows; the menus' front
// menu reads it, the UI framework only carries it.
#pragma once

#include "engine/core/serialization.h"

struct FrontMenuDispStatus {
    bool dispMapButton = false;
    bool dispEquipButton = false;
    bool dispHomeButton = false;
    bool dispReturnButton = false;

    void Serialize(engine::Archive& ar) {
        ar("dispMapButton", dispMapButton);
        ar("dispEquipButton", dispEquipButton);
        ar("dispHomeButton", dispHomeButton);
        ar("dispReturnButton", dispReturnButton);
    }
};
