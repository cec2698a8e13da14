// Camera-side components that apply the graphics options: HDR through the
// graphics tier, bloom, realtime shadows, and a reduced 3D render buffer.
#pragma once

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/rendering_settings.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/ui/text.h"

// Applies the options whenever they change; undoes its changes when destroyed.
class RenderingSetting : public engine::Component {
public:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar) { ar("_mainCamera", _mainCamera); ar("_bloom", _bloom); }

    void UpdateHDRSetting();
    void UpdateBloomSetting();
    void UpdateShadowSetting();

    engine::Ref<engine::Camera> _mainCamera;
    // The bloom post effect on the camera; may be absent.
    engine::Ref<engine::Component> _bloom;

private:
    bool _prevHDROn = false;
    engine::GraphicsTier _prevTier = engine::GraphicsTier::Tier3;
    bool _prevRealtimeShadowOn = false;
    engine::ShadowQuality _prevShadowQuality = engine::ShadowQuality::All;
};

// Renders the 3D scene into a buffer of 1, 0.75 or 0.5 of the screen resolution
// (never below 360 pixels on the short side) and resolves it to the screen.
class RenderBufferResolution : public engine::Component {
public:
    enum class ResolveType { Default = 0, FXAA3Console = 1 };
    struct Size {
        int x = 0;
        int y = 0;
        bool operator==(const Size&) const = default;
    };

    static constexpr const char* _FXAA_SHADER_NAME = "Hidden/FXAA III (Console)";
    static constexpr float _FXAA_EDGE_THRESHOLD_MIN = 0.0078125f;
    static constexpr float _FXAA_EDGE_THRESHOLD = 0.125f;
    static constexpr float _FXAA_EDGE_SHARPNESS = 8.0f;
    static constexpr int _MIN_LIMIT_HEIGHT = 360;
    static constexpr float _RESOLUTION_HIGH = 1.0f;
    static constexpr float _RESOLUTION_MIDDLE = 0.75f;
    static constexpr float _RESOLUTION_LOW = 0.5f;
    static constexpr const char* _RESOLVE_COMMANDBUFFER_NAME = "Resolve To FrameBuffer";

    void Start() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar) { ar("_renderCamera", _renderCamera); ar("_subRenderCameras", _subRenderCameras); }

    static float RatioFor(int renderingResolution);
    // The reduced buffer size for a screen and ratio.
    static Size CalcReducedResolution(int screenWidth, int screenHeight, bool landscape, float ratio);
    static engine::RenderTextureFormat ChooseFormat(bool hdr, const engine::RenderingSettings& device);

    float resolutionRatio() const { return _resolutionRatio; }
    Size screenSize() const { return _screenSize; }
    ResolveType resolveMode() const { return _resolveMode; }
    bool hasRenderTexture() const { return _hasRenderTexture; }
    engine::RenderTextureFormat format() const { return _format; }

    engine::Ref<engine::Camera> _renderCamera;
    std::vector<engine::Ref<engine::Camera>> _subRenderCameras;

private:
    void SetTargets(bool on);

    ResolveType _resolveMode = ResolveType::Default;
    float _resolutionRatio = 1.0f;
    Size _screenSize;
    bool _hasRenderTexture = false;
    bool _letterBoxDrawsIntoBuffer = false;
    engine::RenderTextureFormat _format = engine::RenderTextureFormat::Default;
};

// Places a blank text on the devices whose GPU driver needs one (Vulkan on Android
// API 24 and 25); hides the text elsewhere. It shows no frame rate.
class ShowFPS : public engine::Component {
public:
    static constexpr const char* _GPU_CRASH_AVOIDANCE_BLANK_STRING = "\u3000\n\u3000";
    static constexpr int _ANDROID_VERSION_GPU_CRASH_MIN_VERSION = 24;
    static constexpr int _ANDROID_VERSION_GPU_CRASH_MAX_VERSION = 26;

    void OnCreate() override;
    void Serialize(engine::Archive& ar) { ar("_text", _text); ar("_updateInterval", _updateInterval); ar("isShow", isShow); }

    engine::Ref<engine::ui::Text> _text;
    float _updateInterval = 0.5f;
    bool isShow = true;
};

// Holds a ShowFPS for other scene objects; no behaviour of its own.
class SRBinderShowFPS : public engine::Component {
public:
    void Serialize(engine::Archive& ar) { ar("_bindTarget", _bindTarget); }
    engine::Ref<ShowFPS> _bindTarget;
};
