// Render options as plain recorded state: nothing here renders. The game writes
// what it chose; the renderer (and tests) read it back.
#pragma once

#include <cstdint>

namespace engine {

// A higher number means a coarser picture: renderScaleFactor turns 1 into 0.75 and 2 into 0.5.
enum class RenderScale : std::int32_t { High = 0, Middle = 1, Low = 2 };
enum class ShadowQuality : std::int32_t { Disable = 0, HardOnly = 1, All = 2 };
// Runs the other way from RenderScale: here a higher number is a higher resolution.
enum class ShadowResolution : std::int32_t { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
enum class GraphicsTier : std::int32_t { Tier1 = 0, Tier2 = 1, Tier3 = 2 };
enum class RenderTextureFormat : std::int32_t { ARGB32 = 0, ARGBHalf = 2, Default = 7, RGB111110Float = 22 };

// Each option is stored by itself and no setter changes another option: turning post effects off
// leaves bloomEnabled as it was, so a reader has to combine the flags.
class RenderingSettings {
public:
    bool hdr() const { return _hdr; }
    void SetHDR(bool on) { _hdr = on; }
    int msaaSamples() const { return _msaaSamples; }
    // Only the lower bound is enforced: 0 or a negative count becomes 1, while 3 stays 3.
    void SetMSAASamples(int n) { _msaaSamples = n < 1 ? 1 : n; }
    bool occlusionCulling() const { return _occlusion; }
    void SetOcclusionCulling(bool on) { _occlusion = on; }
    RenderScale renderScale() const { return _renderScale; }
    void SetRenderScale(RenderScale s) { _renderScale = s; }
    // 1, 0.75 or 0.5 of the screen resolution.
    float renderScaleFactor() const;

    bool shadows() const { return _shadows; }
    void SetShadows(bool on) { _shadows = on; }
    ShadowQuality shadowQuality() const { return _shadowQuality; }
    void SetShadowQuality(ShadowQuality q) { _shadowQuality = q; }
    ShadowResolution shadowResolution() const { return _shadowResolution; }
    void SetShadowResolution(ShadowResolution r) { _shadowResolution = r; }
    float lightShadowStrength() const { return _lightShadowStrength; }
    void SetLightShadowStrength(float s) { _lightShadowStrength = s; }
    GraphicsTier graphicsTier() const { return _tier; }
    void SetGraphicsTier(GraphicsTier t) { _tier = t; }

    bool postEffects() const { return _postEffects; }
    void SetPostEffects(bool on) { _postEffects = on; }
    bool bloomEnabled() const { return _bloom; }
    void SetBloomEnabled(bool on) { _bloom = on; }
    int blurIterations() const { return _blurIterations; }
    // Stored as given, without a range check; the same goes for the bloom resolution and the
    // shadow strength.
    void SetBlurIterations(int n) { _blurIterations = n; }
    int bloomReduceResolution() const { return _bloomReduceResolution; }
    void SetBloomReduceResolution(int n) { _bloomReduceResolution = n; }

    // Which render-texture formats the device reports; all three by default.
    bool SupportsFormat(RenderTextureFormat f) const;
    // Touches only this format's bit. A value outside 0..31 has none, so the call then changes
    // nothing.
    void SetFormatSupported(RenderTextureFormat f, bool supported);

private:
    // Returns 0 for a value without a bit, which makes SupportsFormat false for it.
    static std::uint32_t FormatBit(RenderTextureFormat f);

    bool _hdr = true;
    int _msaaSamples = 1;
    bool _occlusion = true;
    RenderScale _renderScale = RenderScale::High;
    bool _shadows = true;
    ShadowQuality _shadowQuality = ShadowQuality::All;
    ShadowResolution _shadowResolution = ShadowResolution::Medium;
    float _lightShadowStrength = 1.0f;
    GraphicsTier _tier = GraphicsTier::Tier3;
    bool _postEffects = true;
    bool _bloom = true;
    int _blurIterations = 1;
    int _bloomReduceResolution = 1;
    // All 32 bits start set, so a format counts as supported until it is switched off.
    std::uint32_t _supportedFormats = ~0u;
};

}  // namespace engine
