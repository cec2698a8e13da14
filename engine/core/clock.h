// Frame time. Unscaled time advances by exactly 1/targetFrameRate per frame when
// headless; the fixed-step accumulator counts integer ticks so that at time scale 1
// there is exactly one fixed step per frame, forever.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    // 240000 is divisible by every frame rate 60/n the game can choose.
    static constexpr std::int64_t kTicksPerSecond = 240000;
    static constexpr double kMaxDelta = 1.0 / 3.0;

    float deltaTime() const { return _inFixedStep ? fixedDeltaTime() : _deltaTime; }
    float unscaledDeltaTime() const { return _unscaledDeltaTime; }
    float fixedDeltaTime() const { return static_cast<float>(1.0 / _targetFrameRate); }
    // The effective time scale: 0 while paused, else the slow-motion value while
    // one runs, else the base scale. The sources are kept apart so that a slow
    // motion writing its value every frame cannot un-pause the game.
    float timeScale() const { return _paused ? 0.0f : _slowMotionActive ? _slowMotion : _timeScale; }
    float baseTimeScale() const { return _timeScale; }
    void SetTimeScale(float s) { _timeScale = s < 0.0f ? 0.0f : s; }
    bool paused() const { return _paused; }
    void SetPaused(bool paused) { _paused = paused; }
    bool slowMotionActive() const { return _slowMotionActive; }
    void SetSlowMotion(float s) {
        _slowMotion = s < 0.0f ? 0.0f : s;
        _slowMotionActive = true;
    }
    void ClearSlowMotion() { _slowMotionActive = false; }
    // A scene change: no pause, no slow motion, scale 1.
    void ResetTimeScale() {
        _paused = false;
        _slowMotionActive = false;
        _timeScale = 1.0f;
    }
    double time() const { return _time; }  // scaled clock since start
    double unscaledTime() const { return _unscaledTime; }
    double realtimeSinceStartup() const { return _unscaledTime; }
    std::int64_t frameCount() const { return _frameCount; }
    bool inFixedStep() const { return _inFixedStep; }

    int targetFrameRate() const { return _targetFrameRate; }
    int vSyncCount() const { return _vSyncCount; }
    // n <= 0: vsync 1, 60 fps; n > 0: vsync n, 60/n fps. The fixed step follows.
    void SetFrameCount(int n);
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps > 0 ? fps : 60; }

private:
    friend class World;
    // Begins a frame; unscaledDt < 0 means the exact nominal frame time.
    void BeginFrame(double unscaledDt);
    bool TakeFixedStep();
    std::int64_t fixedStepTicks() const { return kTicksPerSecond / _targetFrameRate; }

    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _timeScale = 1.0f;
    float _slowMotion = 1.0f;
    bool _slowMotionActive = false;
    bool _paused = false;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    std::int64_t _frameCount = 0;
    std::int64_t _accumulator = 0;
    int _targetFrameRate = 60;
    int _vSyncCount = 1;
    bool _inFixedStep = false;
};

}  // namespace engine
