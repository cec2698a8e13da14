// State every platform shares: the touch snapshot, the back key, screen size and
// orientation switching, the device id, URL rules and quitting. A concrete
// platform supplies its device events, its URL opener and its clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/device_id.h"
#include "engine/platform/input_source.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_config.h"
#include "engine/platform/touch_snapshot.h"

namespace engine {

class PlatformBase : public IPlatform {
public:
    explicit PlatformBase(PlatformConfig config);
    ~PlatformBase() override;

    // Scripted or programmatic input, polled after the device's own events. The
    // platform owns it; nullptr detaches.
    void SetInputSource(std::unique_ptr<IInputSource> source) { _source = std::move(source); }
    IInputSource* inputSource() const { return _source.get(); }

    void Poll(std::int64_t frame) override;
    std::int64_t lastPolledFrame() const { return _frame; }

    const std::vector<Touch>& touches() const override { return _touches.touches(); }
    bool multiTouchEnabled() const override { return _touches.multiTouchEnabled(); }
    // Traces "input: multi-touch on|off" when the value changes.
    void SetMultiTouchEnabled(bool enabled) override;
    bool backKeyDown() const override { return _backKeyDown; }

    int screenWidth() const override { return _width; }
    int screenHeight() const override { return _height; }
    bool SetResolution(int width, int height, bool fullScreen, int refreshRate) override;
    const ResolutionRequest& lastResolutionRequest() const override { return _lastResolution; }
    int resolutionRequestCount() const { return _resolutionRequests; }
    Rect safeArea() const override;
    void SetSafeArea(std::optional<Rect> area) { _config.safeArea = area; }
    float dpi() const override { return _config.dpi; }

    void SetOrientation(ScreenOrientation orientation) override;
    ScreenOrientation requestedOrientation() const override { return _requested; }
    ScreenOrientation orientation() const override { return _reported; }
    ScreenOrientation deviceOrientation() const override { return _device; }
    // Turning the device matters only under AutoRotation; it starts a switch then.
    void SetDeviceOrientation(ScreenOrientation orientation);
    void SetAutoRotate(ScreenOrientation orientation, bool allowed) override;
    bool autoRotate(ScreenOrientation orientation) const override;
    bool isOrientationReady() const override;

    int platformId() const override { return _config.platformId; }
    void SetPlatformId(int id) { _config.platformId = id; }
    const std::string& deviceUniqueIdentifier() const override;
    GraphicsDeviceType graphicsDeviceType() const override { return _config.graphicsDeviceType; }
    void SetGraphicsDeviceType(GraphicsDeviceType type) { _config.graphicsDeviceType = type; }
    int androidApiLevel() const override { return _config.androidApiLevel; }
    void SetAndroidApiLevel(int level) { _config.androidApiLevel = level; }
    bool isDevelopmentBuild() const override { return _config.developmentBuild; }

    bool OpenURL(const std::string& url) override;

    void Quit() override;
    bool quitRequested() const override { return _quitRequested; }
    int AddQuitCallback(std::function<void()> callback) override;
    void RemoveQuitCallback(int id) override;

    const PlatformConfig& config() const { return _config; }

protected:
    // The device's own events of this frame (window, keyboard, touch screen).
    virtual void PumpDeviceEvents(std::vector<InputEvent>&) {}
    // Opens an already checked URL.
    virtual bool OpenCheckedUrl(const std::string& url) = 0;
    // Resizes the virtual screen at once (window platforms resize their window).
    void SetScreenSize(int width, int height);

private:
    ScreenOrientation ResolveTarget() const;
    void StartSwitch();
    void ApplyReport();
    void ApplyTurn();

    PlatformConfig _config;
    std::unique_ptr<IInputSource> _source;
    TouchSnapshot _touches;
    std::vector<InputEvent> _events;
    std::int64_t _frame = 0;
    bool _backKeyDown = false;

    int _width;
    int _height;
    ResolutionRequest _lastResolution;
    bool _resolutionPending = false;
    int _resolutionRequests = 0;

    ScreenOrientation _requested;
    ScreenOrientation _reported;
    ScreenOrientation _device;
    bool _allowed[4] = {true, true, true, true};
    int _reportCountdown = -1;  // polls left; -1: nothing pending
    int _turnCountdown = -1;

    mutable std::string _deviceId;

    struct QuitCallback {
        int id;
        std::function<void()> fn;
    };
    std::vector<QuitCallback> _quitCallbacks;
    int _nextQuitId = 1;
    bool _quitRequested = false;
    bool _quitting = false;
};

}  // namespace engine
