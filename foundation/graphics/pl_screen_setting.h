// Switches the screen between landscape and portrait for scene changes and tells
// when the screen has finished turning.
#pragma once

class PLScreenSetting {
public:
    // Landscape-right when the device is held so, else landscape-left; then
    // automatic rotation between the two landscape orientations only.
    static void SetLandscape();
    static void SetPortrait();
    // Portrait: the reported orientation is portrait (either way) and width <= height.
    // Landscape: it is landscape (either way) or automatic and width >= height.
    static bool IsScreenOrientationReady();
    static bool isPortrait() { return _isPortrait; }
    static void Reset() { _isPortrait = false; }

private:
    static inline bool _isPortrait = false;
};
