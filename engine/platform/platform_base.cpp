/*
 * Implements the state machine behind a platform, advanced by Poll. Setters record a request, and
 * Poll applies it: first a pending resolution, then the frame's input, then the orientation
 * countdowns, and last a quit. Orientation has a requested, a reported and a held value, and
 * ResolveTarget derives the concrete target from them whenever a step needs it. Quit runs
 * callbacks that may themselves change the callback list or call Quit again.
 */
#include "engine/platform/platform_base.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/platform/url_opener.h"

namespace engine {
namespace {

// Order of preference under AutoRotation when the held orientation is not allowed.
constexpr ScreenOrientation kAutoOrder[] = {ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight,
                                            ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown};

// Slot of an orientation in _allowed. AutoRotation has none and gives -1, so check before
// indexing.
int AllowIndex(ScreenOrientation o) {
    switch (o) {
        case ScreenOrientation::Portrait: return 0;
        case ScreenOrientation::PortraitUpsideDown: return 1;
        case ScreenOrientation::LandscapeLeft: return 2;
        case ScreenOrientation::LandscapeRight: return 3;
        case ScreenOrientation::AutoRotation: break;
    }
    return -1;
}

}  // namespace

PlatformBase::PlatformBase(PlatformConfig config)
    : _config(std::move(config)),
      _width(_config.screenWidth > 0 ? _config.screenWidth : 1),
      _height(_config.screenHeight > 0 ? _config.screenHeight : 1),
      _requested(_config.orientation),
      _reported(_config.orientation),
      _device(_config.deviceOrientation == ScreenOrientation::AutoRotation ? ScreenOrientation::LandscapeLeft
                                                                           : _config.deviceOrientation) {
    _touches.SetMultiTouchEnabled(_config.multiTouch);
    // Replaces AutoRotation by a concrete orientation, so _reported never holds AutoRotation from
    // here on.
    _reported = ResolveTarget();
}

PlatformBase::~PlatformBase() {
    // Clears the pointer only if it is this platform, so destroying one leaves another current one
    // in place.
    if (Platform::Current() == this) Platform::SetCurrent(nullptr);
}

void PlatformBase::SetMultiTouchEnabled(bool enabled) {
    if (_touches.multiTouchEnabled() == enabled) return;
    _touches.SetMultiTouchEnabled(enabled);
    Trace::Write("input", enabled ? "multi-touch on" : "multi-touch off");
}

void PlatformBase::Poll(std::int64_t frame) {
    _frame = frame;
    // Comes before the countdowns, so a turn due in this same poll works on the new size.
    if (_resolutionPending) {
        _resolutionPending = false;
        SetScreenSize(_lastResolution.width, _lastResolution.height);
    }

    _touches.BeginFrame();
    _backKeyDown = false;
    _events.clear();
    // Device events go first, so the source's events are applied after them.
    PumpDeviceEvents(_events);
    if (_source) _source->Poll(frame, _events);
    bool quit = false;
    for (const InputEvent& e : _events) {
        switch (e.kind) {
            case InputEvent::Kind::BackKey: _backKeyDown = true; break;
            case InputEvent::Kind::Quit: quit = true; break;
            default: _touches.Apply(e); break;
        }
    }

    // A delay of 2 drops to 1 at the first poll and fires at the second. The idle value -1 fails
    // the first test and is never decremented.
    if (_reportCountdown > 0 && --_reportCountdown == 0) {
        _reportCountdown = -1;
        ApplyReport();
    }
    if (_turnCountdown > 0 && --_turnCountdown == 0) {
        _turnCountdown = -1;
        ApplyTurn();
    }

    // Held back until now so that quit callbacks see this frame's finished touches, back key and
    // screen.
    if (quit) Quit();
}

bool PlatformBase::SetResolution(int width, int height, bool fullScreen, int refreshRate) {
    if (width <= 0 || height <= 0) {
        Log::Dev("SetResolution: size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive");
        return false;
    }
    _lastResolution = {width, height, fullScreen, refreshRate};
    _resolutionPending = true;
    ++_resolutionRequests;
    return true;
}

void PlatformBase::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    _width = width;
    _height = height;
}

Rect PlatformBase::safeArea() const {
    if (_config.safeArea) return *_config.safeArea;
    return {0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height)};
}

// ---------------------------------------------------------------- orientation

ScreenOrientation PlatformBase::ResolveTarget() const {
    if (_requested != ScreenOrientation::AutoRotation) return _requested;
    if (autoRotate(_device)) return _device;
    for (ScreenOrientation o : kAutoOrder) {
        if (autoRotate(o)) return o;
    }
    // Nothing is allowed, so the reported orientation is kept.
    return _reported == ScreenOrientation::AutoRotation ? ScreenOrientation::LandscapeLeft : _reported;
}

void PlatformBase::SetOrientation(ScreenOrientation orientation) {
    _requested = orientation;
    StartSwitch();
}

void PlatformBase::SetDeviceOrientation(ScreenOrientation orientation) {
    // A device cannot be held in AutoRotation, so that value is ignored.
    if (orientation == ScreenOrientation::AutoRotation || orientation == _device) return;
    _device = orientation;
    if (_requested == ScreenOrientation::AutoRotation) StartSwitch();
}

void PlatformBase::SetAutoRotate(ScreenOrientation orientation, bool allowed) {
    int i = AllowIndex(orientation);
    if (i < 0 || _allowed[i] == allowed) return;
    _allowed[i] = allowed;
    if (_requested == ScreenOrientation::AutoRotation) StartSwitch();
}

bool PlatformBase::autoRotate(ScreenOrientation orientation) const {
    int i = AllowIndex(orientation);
    return i >= 0 && _allowed[i];
}

// Overwrites both countdowns, so a new request restarts a switch already under way. A delay of 0
// or less applies its step immediately. The target is resolved when a step fires, not here, so the
// latest settings count.
void PlatformBase::StartSwitch() {
    _reportCountdown = _config.orientationReportFrames > 0 ? _config.orientationReportFrames : -1;
    _turnCountdown = _config.orientationSwitchFrames > 0 ? _config.orientationSwitchFrames : -1;
    if (_reportCountdown < 0) ApplyReport();
    if (_turnCountdown < 0) ApplyTurn();
}

void PlatformBase::ApplyReport() { _reported = ResolveTarget(); }

void PlatformBase::ApplyTurn() {
    const bool portrait = IsPortrait(ResolveTarget());
    // Swaps only when the shape contradicts the target. A 1920x1080 screen becomes 1080x1920 for
    // portrait but stays as it is between the two landscapes, and a square never changes.
    if ((portrait && _width > _height) || (!portrait && _height > _width)) std::swap(_width, _height);
}

bool PlatformBase::isOrientationReady() const {
    const ScreenOrientation target = ResolveTarget();
    if (IsPortrait(target)) return IsPortrait(_reported) && _height >= _width;
    return IsLandscape(_reported) && _width >= _height;
}

// ---------------------------------------------------------------- device

const std::string& PlatformBase::deviceUniqueIdentifier() const {
    // Loaded on first use and cached, so later calls return the same string without going back to
    // the store.
    if (_deviceId.empty()) {
        DeviceIdStore store(_config.deviceIdFolder);
        std::string error;
        _deviceId = store.LoadOrCreate(&error);
        if (!error.empty()) Log::Dev("device id kept for this run only: " + error);
    }
    return _deviceId;
}

bool PlatformBase::OpenURL(const std::string& url) {
    std::string why = CheckOpenableUrl(url, _config.urlAllowedHosts);
    // An empty reason means the URL passed, so OpenCheckedUrl is never reached with a refused one.
    if (!why.empty()) {
        Log::Dev("OpenURL refused: " + why);
        return false;
    }
    return OpenCheckedUrl(url);
}

// ---------------------------------------------------------------- quit

void PlatformBase::Quit() {
    // The first flag stops a callback from re-entering, the second stops a later call from running
    // the callbacks again.
    if (_quitting || _quitRequested) return;
    _quitting = true;
    // Ids only grow, so this bound leaves out callbacks added during the loop: with ids 1 to 3
    // registered it is 4, and a new one gets 4 and is skipped.
    const int lastId = _nextQuitId;
    // Goes by index because a callback may append to the vector, which can invalidate iterators.
    for (std::size_t i = 0; i < _quitCallbacks.size(); ++i) {
        if (_quitCallbacks[i].id >= lastId || !_quitCallbacks[i].fn) continue;
        auto fn = _quitCallbacks[i].fn;  // a callback may add or remove callbacks
        fn();
    }
    _quitting = false;
    _quitRequested = true;
}

int PlatformBase::AddQuitCallback(std::function<void()> callback) {
    const int id = _nextQuitId++;
    _quitCallbacks.push_back({id, std::move(callback)});
    return id;
}

void PlatformBase::RemoveQuitCallback(int id) {
    for (QuitCallback& c : _quitCallbacks) {
        // Emptied rather than erased, so the positions stay valid if this is called from inside
        // Quit's loop. An unknown id does nothing.
        if (c.id == id) c.fn = nullptr;
    }
}

}  // namespace engine
