// Caps the screen resolution at a height of 1080 pixels.
#pragma once

class ScreenResolution {
public:
    static constexpr int _LIMIT_RESOLUTION_HEIGHT = 1080;

    // Above the limit: width × (limit ÷ height) by the limit, full screen, 60 Hz,
    // both truncated to whole pixels. Otherwise nothing. True when a change was asked.
    static bool ChangeResolution();
};
