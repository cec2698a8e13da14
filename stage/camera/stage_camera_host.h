// The stage values the camera reads from the stage manager.
#pragma once

#include "common/player_type.h"

struct StageCameraHost {
    // The stage's form; Normal without a stage manager.
    static PlayerType PomType();
};
