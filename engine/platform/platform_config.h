// Settings of a platform: the virtual screen and the device facts a headless run
// or a test wants.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/platform/platform.h"

namespace engine {

struct PlatformConfig {
    int screenWidth = 1920;
    int screenHeight = 1080;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    ScreenOrientation deviceOrientation = ScreenOrientation::LandscapeLeft;
    // Polls after a SetOrientation until the new orientation is reported, and
    // until the screen turns (width and height swap); 0 means at once.
    int orientationReportFrames = 0;
    int orientationSwitchFrames = 2;
    std::optional<Rect> safeArea;  // none: the full screen
    float dpi = 0.0f;
    int platformId = kPlatformIdDesktop;
    GraphicsDeviceType graphicsDeviceType = GraphicsDeviceType::Other;
    int androidApiLevel = 0;
    bool developmentBuild = false;
    bool multiTouch = true;

    // Where the device id is kept; empty: $XDG_CONFIG_HOME/pom (else ~/.config/pom).
    std::string deviceIdFolder;
    // Hosts OpenURL may reach; empty allows every host.
    std::vector<std::string> urlAllowedHosts;
    // Headless: start the system opener (xdg-open) too, not only record the URL.
    bool openUrlsForReal = false;
    // Headless local clock, whole seconds since 1970.
    std::int64_t localTimeSeconds = 0;
};

}  // namespace engine
