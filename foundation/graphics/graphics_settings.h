// App-wide graphics options, chosen once after the first scene has loaded by the
// graphics API, and the frame-rate rule. The options are recorded in the render
// settings the renderer reads.
#pragma once

#include <cstdint>

#include "engine/camera/rendering_settings.h"

class GraphicsSettings {
public:
    enum class RenderingResolution : std::int32_t { High = 0, Middle = 1, Low = 2 };

    static bool IsPostEffectOn() { return _isPostEffectOn; }
    static void SetIsPostEffectOn(bool on);
    static bool IsHDROn() { return _isHDROn; }
    static void SetIsHDROn(bool on);
    static bool IsRealtimeShadowOn() { return _isRealtimeShadowOn; }
    static void SetIsRealtimeShadowOn(bool on);
    static RenderingResolution RenderingResolution3D() { return _renderingResolution3D; }
    static void SetRenderingResolution3D(RenderingResolution r);
    static int FrameCount() { return _frameCount; }

    // Stores the count and applies it to the running world's clock: n <= 0 gives
    // vertical sync 1 at 60 fps, n > 0 vertical sync n at 60 / n fps; the physics
    // step follows the frame rate.
    static void SetFrameCount(int count);
    // Applies the stored count.
    static void SetFrameCount();

    static bool IsAndroidOpenGLES();
    static bool IsAndroidVulkan();
    static void SetupAndroidLow();
    static void SetupAndroidNormal();
    // Start-up hook after the first scene: resolution cap, low shadow resolution,
    // then the options by graphics API.
    static void SetupDefaultSettings();

    // The recorded render state (graphics tier, shadow quality, ...).
    static engine::RenderingSettings& renderingSettings();

    // Back to the launch values (tests).
    static void Reset();

private:
    static void Publish();

    static inline bool _isPostEffectOn = true;
    static inline bool _isHDROn = true;
    static inline bool _isRealtimeShadowOn = true;
    static inline int _frameCount = 0;
    static inline RenderingResolution _renderingResolution3D = RenderingResolution::High;
};
