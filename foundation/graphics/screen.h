// The screen as the graphics code reads it: the installed platform's screen, or
// the engine's stored screen size (landscape) when no platform is installed.
#pragma once

#include "engine/platform/screen_orientation.h"

class Screen {
public:
    static int width();
    static int height();
    // As the platform reports it.
    static engine::ScreenOrientation orientation();
};
