// The device and application as game code sees them. HeadlessPlatform (a virtual
// screen driven by an input source) and a windowed platform implement it alike.
//
// Poll(frame) is frame step 1: it takes the device events, builds this frame's
// touch snapshot and back-key flag, advances pending screen and orientation
// changes and handles quit requests. InstallPlatform (platform_hook.h) runs it from
// a World's Poll phase.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/platform/screen_orientation.h"
#include "engine/platform/touch.h"

namespace engine {

// Platform ids: 8 means iOS; everything else follows the Android rules.
constexpr int kPlatformIdDesktop = 1;
constexpr int kPlatformIdIos = 8;
constexpr int kPlatformIdAndroid = 11;

struct ResolutionRequest {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    int refreshRate = 0;

    bool operator==(const ResolutionRequest&) const = default;
};

class IPlatform {
public:
    virtual ~IPlatform() = default;

    // Frame step 1. `frame` is the number of the frame about to run (from 1).
    virtual void Poll(std::int64_t frame) = 0;

    // Touch: this frame's snapshot in device order.
    virtual const std::vector<Touch>& touches() const = 0;
    int touchCount() const { return static_cast<int>(touches().size()); }
    virtual bool multiTouchEnabled() const = 0;
    virtual void SetMultiTouchEnabled(bool enabled) = 0;
    // The back key (Escape) went down this frame.
    virtual bool backKeyDown() const = 0;

    // Screen, in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Recorded at once; the screen takes the size at the next poll. False (and
    // nothing recorded) for a size that is not positive.
    virtual bool SetResolution(int width, int height, bool fullScreen, int refreshRate) = 0;
    virtual const ResolutionRequest& lastResolutionRequest() const = 0;
    // Full screen unless configured otherwise.
    virtual Rect safeArea() const = 0;
    virtual float dpi() const = 0;

    // Orientation. The request is reported and the screen turns after the
    // platform's delays; AutoRotation follows the held device orientation within
    // the allowed ones.
    virtual void SetOrientation(ScreenOrientation orientation) = 0;
    virtual ScreenOrientation requestedOrientation() const = 0;
    virtual ScreenOrientation orientation() const = 0;        // as reported
    virtual ScreenOrientation deviceOrientation() const = 0;  // how the device is held
    virtual void SetAutoRotate(ScreenOrientation orientation, bool allowed) = 0;
    virtual bool autoRotate(ScreenOrientation orientation) const = 0;
    // The reported orientation is of the requested kind and the screen has turned:
    // portrait height >= width, landscape width >= height.
    virtual bool isOrientationReady() const = 0;

    // Device facts.
    virtual int platformId() const = 0;
    // A random id made once per device and kept by the platform; never logged.
    virtual const std::string& deviceUniqueIdentifier() const = 0;
    virtual GraphicsDeviceType graphicsDeviceType() const = 0;
    virtual int androidApiLevel() const = 0;  // 0 off Android
    virtual bool isDevelopmentBuild() const = 0;
    // Local wall-clock time as whole seconds since 1970 (local time zone).
    virtual std::int64_t localTimeSeconds() const = 0;

    // Only non-empty absolute https: addresses; never through a shell. False
    // (with a development-log line) when refused or when the opener failed.
    virtual bool OpenURL(const std::string& url) = 0;

    // Runs the quit callbacks once, in registration order, then sets the flag the
    // main loop reads.
    virtual void Quit() = 0;
    virtual bool quitRequested() const = 0;
    virtual int AddQuitCallback(std::function<void()> callback) = 0;
    virtual void RemoveQuitCallback(int id) = 0;
};

// The platform game code talks to: the installed one.
class Platform {
public:
    static IPlatform* Current();
    static void SetCurrent(IPlatform* platform);
};

}  // namespace engine
