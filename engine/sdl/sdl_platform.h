// The platform in a desktop window (SDL2). The window's size is the screen size
// and its aspect gives the orientation; the left mouse button acts as finger 0
// and touch-screen fingers take the next free ids; Escape is the back key and
// closing the window asks to quit. Everything else behaves as the headless
// platform does, so game code cannot tell them apart.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/platform/platform_base.h"
#include "engine/sdl/input_recorder.h"

struct SDL_Window;
union SDL_Event;

namespace engine::sdl {

class SdlPlatform : public PlatformBase {
public:
    // The config's screen size is the window's first size.
    explicit SdlPlatform(PlatformConfig config = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Opens the window; false with a reason when there is no display. SDL's
    // offscreen and dummy drivers serve only when SDL_VIDEODRIVER names them.
    bool Open(const std::string& title, std::string* error = nullptr);
    bool isOpen() const { return _window != nullptr; }

    // Takes the device events, then keeps the window at the screen size (after a
    // turn to portrait or a resolution request).
    void Poll(std::int64_t frame) override;

    // The open window (null before Open); the renderer draws into it.
    SDL_Window* window() const { return _window; }

    // Device events are recorded by the frame they arrive in; null stops.
    void SetRecorder(InputRecorder* recorder) { _recorder = recorder; }

    std::int64_t localTimeSeconds() const override;
    // Replaces the wall clock (tests, replays).
    void SetLocalClock(std::function<std::int64_t()> clock) { _clock = std::move(clock); }

protected:
    void PumpDeviceEvents(std::vector<InputEvent>& out) override;
    bool OpenCheckedUrl(const std::string& url) override;

private:
    void Translate(const SDL_Event& e, std::vector<InputEvent>& out);
    Vector2 ToScreen(float windowX, float windowY) const;
    int FingerFor(std::int64_t sdlFinger, bool allocate);
    void ReleaseAll(std::vector<InputEvent>& out);

    SDL_Window* _window = nullptr;
    bool _videoStarted = false;
    int _windowWidth = 0;
    int _windowHeight = 0;
    bool _mouseDown = false;
    Vector2 _mousePos;
    std::map<std::int64_t, int> _fingers;  // SDL finger id -> our id (1 and up)
    InputRecorder* _recorder = nullptr;
    std::function<std::int64_t()> _clock;
};

}  // namespace engine::sdl
