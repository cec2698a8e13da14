// The orientation switch a scene change waits for. One place to point at the
// screen-settings service once it takes over; for now it talks to the platform.
#pragma once

class SceneOrientation {
public:
    static void SetPortrait();
    static void SetLandscape();
    // True when the screen has turned to the requested kind (true without a platform).
    static bool IsScreenOrientationReady();
};
