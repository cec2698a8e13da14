/*
 * Carries the graphics options over to the engine's rendering settings and cameras.
 * RenderingSetting polls the options every frame and writes the tier and shadow quality only on a
 * change, keeping the original values for switching back on and for OnDestroy.
 * RenderBufferResolution works once in Start: it picks a ratio, buffer size and format, then flags
 * its cameras as having a target texture until it is destroyed. ShowFPS only decides at creation
 * whether its text is shown.
 */
#include "foundation/graphics/rendering_setting.h"

#include <algorithm>

#include "engine/platform/platform.h"
#include "foundation/graphics/graphics_settings.h"
#include "foundation/graphics/letter_box.h"
#include "foundation/graphics/screen.h"

// ---------------------------------------------------------------- RenderingSetting

void RenderingSetting::OnCreate() {
    engine::RenderingSettings& s = GraphicsSettings::renderingSettings();
    // The tier and shadow quality must be read before the update calls below, which may overwrite
    // both.
    _prevTier = s.graphicsTier();
    _prevShadowQuality = s.shadowQuality();
    // Storing the opposite of the current option makes the first update see a change, so the
    // setting is applied at once whether it is on or off.
    _prevHDROn = !GraphicsSettings::IsHDROn();
    _prevRealtimeShadowOn = !GraphicsSettings::IsRealtimeShadowOn();
    UpdateHDRSetting();
    UpdateBloomSetting();
    UpdateShadowSetting();
}

void RenderingSetting::Update() {
    UpdateHDRSetting();
    UpdateBloomSetting();
    UpdateShadowSetting();
}

void RenderingSetting::UpdateHDRSetting() {
    bool on = GraphicsSettings::IsHDROn();
    if (on == _prevHDROn) return;
    GraphicsSettings::renderingSettings().SetGraphicsTier(on ? _prevTier : engine::GraphicsTier::Tier1);
    _prevHDROn = on;
}

void RenderingSetting::UpdateBloomSetting() {
    engine::Component* bloom = _bloom.Get();
    if (bloom == nullptr) return;
    bool on = GraphicsSettings::IsPostEffectOn();
    // Compares with the component's own state, not a remembered one, so a change made elsewhere is
    // corrected at the next update.
    if (bloom->enabled() != on) bloom->SetEnabled(on);
}

void RenderingSetting::UpdateShadowSetting() {
    bool on = GraphicsSettings::IsRealtimeShadowOn();
    if (on == _prevRealtimeShadowOn) return;
    GraphicsSettings::renderingSettings().SetShadowQuality(on ? _prevShadowQuality : engine::ShadowQuality::Disable);
    _prevRealtimeShadowOn = on;
}

void RenderingSetting::OnDestroy() {
    engine::RenderingSettings& s = GraphicsSettings::renderingSettings();
    // The settings object belongs to GraphicsSettings, not to this component, so values left
    // switched off here would stay in force afterwards.
    s.SetGraphicsTier(_prevTier);
    s.SetShadowQuality(_prevShadowQuality);
}

// ---------------------------------------------------------------- RenderBufferResolution

float RenderBufferResolution::RatioFor(int renderingResolution) {
    switch (renderingResolution) {
        case 1: return _RESOLUTION_MIDDLE;
        case 2: return _RESOLUTION_LOW;
        // Values other than 1 and 2 fall back to full resolution, which makes Start leave the
        // cameras alone.
        default: return _RESOLUTION_HIGH;
    }
}

RenderBufferResolution::Size RenderBufferResolution::CalcReducedResolution(int screenWidth, int screenHeight,
                                                                           bool landscape, float ratio) {
    float shortSide = static_cast<float>(landscape ? screenHeight : screenWidth);
    // The smallest scale that keeps the short side at 360. On a 1136x640 landscape screen it is
    // 0.5625, which beats a ratio of 0.5 and gives 639x360 instead of 568x320. Both sides use the
    // same scale, so the proportions hold; a zero short side avoids the division and takes 1.
    float floorScale = shortSide > 0.0f ? static_cast<float>(_MIN_LIMIT_HEIGHT) / shortSide : 1.0f;
    float w = std::max(static_cast<float>(screenWidth) * ratio, floorScale * static_cast<float>(screenWidth));
    float h = std::max(static_cast<float>(screenHeight) * ratio, floorScale * static_cast<float>(screenHeight));
    return {static_cast<int>(w), static_cast<int>(h)};
}

engine::RenderTextureFormat RenderBufferResolution::ChooseFormat(bool hdr, const engine::RenderingSettings& device) {
    using F = engine::RenderTextureFormat;
    if (hdr) {
        // Formats are tried in order of preference, and Default is the fallback when the device
        // supports neither.
        if (device.SupportsFormat(F::RGB111110Float)) return F::RGB111110Float;
        if (device.SupportsFormat(F::ARGBHalf)) return F::ARGBHalf;
        return F::Default;
    }
    return device.SupportsFormat(F::ARGB32) ? F::ARGB32 : F::Default;
}

void RenderBufferResolution::Start() {
    _resolutionRatio = RatioFor(static_cast<int>(GraphicsSettings::RenderingResolution3D()));
    // At full resolution _hasRenderTexture stays false, so OnDestroy has nothing to undo.
    if (_resolutionRatio >= 1.0f) return;
    _screenSize = CalcReducedResolution(Screen::width(), Screen::height(), engine::IsLandscape(Screen::orientation()),
                                        _resolutionRatio);
    _format = ChooseFormat(GraphicsSettings::IsHDROn(), GraphicsSettings::renderingSettings());
    _hasRenderTexture = true;
    engine::Camera* render = _renderCamera.Get();
    engine::Camera* letterBox = LetterBox::LetterBoxCamera();
    // The letter-box camera joins the buffer only when its depth is not above the render camera's;
    // equal depths count as joining. This must be settled before SetTargets, which reads the flag.
    _letterBoxDrawsIntoBuffer = LetterBox::ShowLetterBox() && letterBox != nullptr && render != nullptr &&
                                !(letterBox->depth() > render->depth());
    SetTargets(true);
    // A ratio of 0.5 selects FXAA3Console, while 0.75 keeps Default.
    _resolveMode = _resolutionRatio <= _RESOLUTION_LOW ? ResolveType::FXAA3Console : ResolveType::Default;
}

void RenderBufferResolution::SetTargets(bool on) {
    if (engine::Camera* c = _renderCamera.Get()) c->SetHasTargetTexture(on);
    for (const auto& sub : _subRenderCameras) {
        if (engine::Camera* c = sub.Get()) c->SetHasTargetTexture(on);
    }
    // Uses the decision stored by Start and does not test the screen again, so OnDestroy clears
    // the same camera even if the screen has turned since.
    if (_letterBoxDrawsIntoBuffer) {
        if (engine::Camera* c = LetterBox::LetterBoxCamera()) c->SetHasTargetTexture(on);
    }
}

void RenderBufferResolution::OnDestroy() {
    if (!_hasRenderTexture) return;
    SetTargets(false);
    _hasRenderTexture = false;
}

// ---------------------------------------------------------------- ShowFPS

void ShowFPS::OnCreate() {
    engine::ui::Text* text = _text.Get();
    if (text == nullptr) return;
    engine::IPlatform* p = engine::Platform::Current();
    int api = p != nullptr ? p->androidApiLevel() : 0;
    // The upper bound is exclusive. Without a platform the result is false and the text is hidden.
    bool affected = p != nullptr && p->graphicsDeviceType() == engine::GraphicsDeviceType::Vulkan &&
                    api >= _ANDROID_VERSION_GPU_CRASH_MIN_VERSION && api < _ANDROID_VERSION_GPU_CRASH_MAX_VERSION;
    if (affected) {
        text->SetText(_GPU_CRASH_AVOIDANCE_BLANK_STRING);
        text->SetEnabled(true);
    } else {
        text->SetEnabled(false);
    }
}
