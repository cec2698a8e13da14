/*
 * Turns SDL2 window, mouse, touch and key events into the engine's InputEvents and keeps the
 * window as large as the screen. Open has to start SDL's video before PumpDeviceEvents does
 * anything. From then on the pump drains SDL's queue through Translate, which maps positions with
 * ToScreen and touch ids with FingerFor, and gives what was added to the recorder if one is set.
 * The stored window size is both the scale for positions and the value that Poll compares with the
 * screen size.
 */
#include "engine/sdl/sdl_platform.h"

#include <string>

#include "engine/core/log.h"
#include "engine/draw/sdl_library.h"
#include "engine/platform/local_clock.h"

namespace engine::sdl {
namespace {

// Every SDL call here goes through this object, and each is reached only after LoadSdl has
// succeeded: Open and OpenCheckedUrl call it first, the other methods test state that only Open
// sets.
const draw::SdlLibrary& sdl = draw::Sdl();

// A square counts as landscape: 300x300 gives LandscapeLeft, 200x400 gives Portrait.
ScreenOrientation OrientationOf(int width, int height) {
    return width >= height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

// Runs before the base constructor, which must already see the final values; an orientation set by
// the caller is overwritten.
PlatformConfig WithAspectOrientation(PlatformConfig config) {
    config.orientation = OrientationOf(config.screenWidth, config.screenHeight);
    config.deviceOrientation = config.orientation;
    return config;
}

}  // namespace

SdlPlatform::SdlPlatform(PlatformConfig config) : PlatformBase(WithAspectOrientation(std::move(config))) {}

SdlPlatform::~SdlPlatform() {
    // The window goes before the video subsystem it belongs to.
    if (_window != nullptr) sdl.SDL_DestroyWindow(_window);
    if (_videoStarted) sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlPlatform::Open(const std::string& title, std::string* error) {
    if (_window != nullptr) return true;
    if (!draw::LoadSdl(error)) return false;
    // The flag survives a failed window creation, so a second Open does not start video again; SDL
    // counts starts, and the destructor gives back just one.
    if (!_videoStarted) {
        if (sdl.SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = sdl.SDL_GetError();
            return false;
        }
        _videoStarted = true;
    }
    // SDL falls back to its display-less drivers; they count only when asked for by name.
    const std::string driver = sdl.SDL_GetCurrentVideoDriver() != nullptr ? sdl.SDL_GetCurrentVideoDriver() : "";
    const char* requested = sdl.SDL_getenv("SDL_VIDEODRIVER");
    // With the variable unset, "dummy" is refused; with SDL_VIDEODRIVER=dummy it is accepted. The
    // names must match exactly.
    if ((driver == "offscreen" || driver == "dummy") && (requested == nullptr || driver != requested)) {
        if (error) *error = "no display found";
        sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _videoStarted = false;
        return false;
    }
    _window = sdl.SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth(),
                                   screenHeight(), SDL_WINDOW_RESIZABLE);
    if (_window == nullptr) {
        if (error) *error = sdl.SDL_GetError();
        return false;
    }
    // SDL may grant another size than the one asked for, so the real one is read back; if it
    // differs from the screen size, the next Poll asks again.
    sdl.SDL_GetWindowSize(_window, &_windowWidth, &_windowHeight);
    return true;
}

void SdlPlatform::Poll(std::int64_t frame) {
    PlatformBase::Poll(frame);
    if (_window != nullptr && (screenWidth() != _windowWidth || screenHeight() != _windowHeight)) {
        sdl.SDL_SetWindowSize(_window, screenWidth(), screenHeight());
        // Stored without asking SDL, so a size that is not granted is requested once and not on
        // each frame.
        _windowWidth = screenWidth();
        _windowHeight = screenHeight();
    }
}

// Scales window pixels to screen pixels and flips y, as SDL counts from the top. With a 640x360
// window and a 320x180 screen, (10, 20) becomes (5, (360 - 1 - 20) * 0.5) = (5, 169.5). While no
// window size is known the scale is 1.
Vector2 SdlPlatform::ToScreen(float windowX, float windowY) const {
    const float ww = static_cast<float>(_windowWidth > 0 ? _windowWidth : screenWidth());
    const float wh = static_cast<float>(_windowHeight > 0 ? _windowHeight : screenHeight());
    const float sx = static_cast<float>(screenWidth()) / ww;
    const float sy = static_cast<float>(screenHeight()) / wh;
    return {windowX * sx, (wh - 1.0f - windowY) * sy};
}

// Returns the id already given to this finger, else the lowest free one from 1 up; with 1 and 3 in
// use the next is 2. Without allocate an unknown finger gives -1.
int SdlPlatform::FingerFor(std::int64_t sdlFinger, bool allocate) {
    if (auto it = _fingers.find(sdlFinger); it != _fingers.end()) return it->second;
    if (!allocate) return -1;
    int id = 1;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (const auto& [sdl, ours] : _fingers) taken = taken || ours == id;
        // Leaves before the loop's ++id, which would skip the free id just found.
        if (!taken) break;
    }
    _fingers[sdlFinger] = id;
    return id;
}

void SdlPlatform::ReleaseAll(std::vector<InputEvent>& out) {
    if (_mouseDown) out.push_back({InputEvent::Kind::FingerCancel, 0, _mousePos});
    _mouseDown = false;
    // No position is kept per finger, so these cancels carry an empty one. Here sdl is the map key
    // and hides the library object.
    for (const auto& [sdl, ours] : _fingers) out.push_back({InputEvent::Kind::FingerCancel, ours, {}});
    _fingers.clear();
}

void SdlPlatform::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_QUIT: out.push_back({InputEvent::Kind::Quit, 0, {}}); break;
        case SDL_KEYDOWN:
            // Repeats are skipped so that a held key gives one BackKey.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                out.push_back({InputEvent::Kind::BackKey, 0, {}});
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID; taking them too
            // would count each touch twice.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !_mouseDown) {
                _mouseDown = true;
                _mousePos = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                out.push_back({InputEvent::Kind::FingerDown, 0, _mousePos});
            }
            break;
        case SDL_MOUSEMOTION:
            if (_mouseDown && e.motion.which != SDL_TOUCH_MOUSEID) {
                Vector2 p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                if (!(p == _mousePos)) {
                    _mousePos = p;
                    out.push_back({InputEvent::Kind::FingerMove, 0, p});
                }
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // After ReleaseAll has cancelled the press, the late button-up finds _mouseDown false
            // and adds nothing.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && _mouseDown) {
                _mouseDown = false;
                _mousePos = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                out.push_back({InputEvent::Kind::FingerUp, 0, _mousePos});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            // Only a finger going down may get an id, so moves and lifts of fingers cancelled by a
            // focus loss are dropped.
            const int id = FingerFor(static_cast<std::int64_t>(e.tfinger.fingerId), down);
            if (id < 0) break;
            const float w = static_cast<float>(_windowWidth > 0 ? _windowWidth : screenWidth());
            const float h = static_cast<float>(_windowHeight > 0 ? _windowHeight : screenHeight());
            // SDL gives touch positions as fractions of the window, so they are turned into window
            // pixels first.
            Vector2 p = ToScreen(e.tfinger.x * w, e.tfinger.y * h);
            if (down) {
                out.push_back({InputEvent::Kind::FingerDown, id, p});
            } else if (e.type == SDL_FINGERMOTION) {
                out.push_back({InputEvent::Kind::FingerMove, id, p});
            } else {
                out.push_back({InputEvent::Kind::FingerUp, id, p});
                _fingers.erase(static_cast<std::int64_t>(e.tfinger.fingerId));
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.window.data1 > 0 && e.window.data2 > 0) {
                // Window and screen get the same new size, so that Poll does not resize the window
                // back.
                _windowWidth = e.window.data1;
                _windowHeight = e.window.data2;
                SetScreenSize(_windowWidth, _windowHeight);
                SetDeviceOrientation(OrientationOf(_windowWidth, _windowHeight));
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ReleaseAll(out);
            }
            break;
        default: break;
    }
}

void SdlPlatform::PumpDeviceEvents(std::vector<InputEvent>& out) {
    if (!_videoStarted) return;
    // The caller's vector may already hold events; only those added below are recorded.
    const std::size_t first = out.size();
    SDL_Event e;
    while (sdl.SDL_PollEvent(&e) != 0) Translate(e, out);
    if (_recorder != nullptr) {
        for (std::size_t i = first; i < out.size(); ++i) _recorder->Record(lastPolledFrame(), out[i]);
    }
}

std::int64_t SdlPlatform::localTimeSeconds() const { return _clock ? _clock() : SystemLocalTimeSeconds(); }

bool SdlPlatform::OpenCheckedUrl(const std::string& url) {
    std::string why;
    if (!draw::LoadSdl(&why)) {
        Log::Dev("OpenURL: " + why);
        return false;
    }
    // SDL_OpenURL returns 0 on success.
    if (sdl.SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Dev(std::string("OpenURL: ") + sdl.SDL_GetError());
    return false;
}

}  // namespace engine::sdl
