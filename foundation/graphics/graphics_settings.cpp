/*
 * Keeps the graphics options in static fields and copies them into one shared engine settings
 * object through Publish. The frame count takes a separate path, to the clock of the current
 * world. SetupDefaultSettings ties these together at start-up: it adjusts the resolution, picks a
 * profile by graphics API and traces the outcome.
 */
#include "foundation/graphics/graphics_settings.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "foundation/graphics/screen_resolution.h"

engine::RenderingSettings& GraphicsSettings::renderingSettings() {
    // Created on first use and never replaced: Reset assigns into it, so references held by
    // callers stay valid.
    static engine::RenderingSettings settings;
    return settings;
}

void GraphicsSettings::Publish() {
    engine::RenderingSettings& s = renderingSettings();
    s.SetPostEffects(_isPostEffectOn);
    s.SetHDR(_isHDROn);
    s.SetShadows(_isRealtimeShadowOn);
    // The cast goes by number, so the values of RenderingResolution have to match those of
    // engine::RenderScale.
    s.SetRenderScale(static_cast<engine::RenderScale>(_renderingResolution3D));
}

void GraphicsSettings::SetIsPostEffectOn(bool on) {
    _isPostEffectOn = on;
    Publish();
}

void GraphicsSettings::SetIsHDROn(bool on) {
    _isHDROn = on;
    Publish();
}

void GraphicsSettings::SetIsRealtimeShadowOn(bool on) {
    _isRealtimeShadowOn = on;
    Publish();
}

void GraphicsSettings::SetRenderingResolution3D(RenderingResolution r) {
    _renderingResolution3D = r;
    Publish();
}

void GraphicsSettings::SetFrameCount(int count) {
    _frameCount = count;
    SetFrameCount();
}

void GraphicsSettings::SetFrameCount() {
    engine::World* world = engine::World::Current();
    // Without a world the count stays stored, and a later call without an argument can apply it.
    if (world == nullptr) return;
    world->clock().SetFrameCount(_frameCount);
}

bool GraphicsSettings::IsAndroidOpenGLES() {
    engine::IPlatform* p = engine::Platform::Current();
    if (p == nullptr) return false;
    auto t = p->graphicsDeviceType();
    return t == engine::GraphicsDeviceType::OpenGLES2 || t == engine::GraphicsDeviceType::OpenGLES3;
}

bool GraphicsSettings::IsAndroidVulkan() {
    engine::IPlatform* p = engine::Platform::Current();
    return p != nullptr && p->graphicsDeviceType() == engine::GraphicsDeviceType::Vulkan;
}

void GraphicsSettings::SetupAndroidLow() {
    // The fields are written directly, not through the setters, so that one Publish covers them
    // all. HDR keeps its current value.
    _isPostEffectOn = false;
    _isRealtimeShadowOn = false;
    _renderingResolution3D = RenderingResolution::High;
    Publish();
    SetFrameCount(2);
}

void GraphicsSettings::SetupAndroidNormal() {
    _isPostEffectOn = false;
    _isRealtimeShadowOn = true;
    _renderingResolution3D = RenderingResolution::High;
    Publish();
    SetFrameCount(1);
}

void GraphicsSettings::SetupDefaultSettings() {
    ScreenResolution::ChangeResolution();
    renderingSettings().SetShadowResolution(engine::ShadowResolution::Low);
    const char* profile = "default";
    if (IsAndroidOpenGLES()) {
        SetupAndroidLow();
        profile = "low";
    } else if (IsAndroidVulkan()) {
        SetupAndroidNormal();
        profile = "normal";
    } else {
        // Other APIs, or no platform, keep the stored options, and the clock is left as it is.
        Publish();
    }
    engine::Clock* clock = engine::World::Current() != nullptr ? &engine::World::Current()->clock() : nullptr;
    engine::Trace::Write("graphics", std::string("settings ") + profile + ", frame count " +
                                         std::to_string(_frameCount) +
                                         (clock != nullptr ? ", " + std::to_string(clock->targetFrameRate()) + " fps"
                                                           : std::string()));
}

void GraphicsSettings::Reset() {
    _isPostEffectOn = true;
    _isHDROn = true;
    _isRealtimeShadowOn = true;
    _frameCount = 0;
    _renderingResolution3D = RenderingResolution::High;
    // Resets the shared settings too, but not the frame rate of a running world.
    renderingSettings() = engine::RenderingSettings{};
}
