/*
 * Maps the render scale to a factor and keeps format support as a bit mask indexed by the enum's
 * value.
 */
#include "engine/camera/rendering_settings.h"

namespace engine {

float RenderingSettings::renderScaleFactor() const {
    switch (_renderScale) {
        case RenderScale::Middle: return 0.75f;
        case RenderScale::Low: return 0.5f;
        case RenderScale::High: break;
    }
    return 1.0f;
}

std::uint32_t RenderingSettings::FormatBit(RenderTextureFormat f) {
    auto v = static_cast<std::uint32_t>(f);
    // ARGBHalf, 2, gives mask 4. Negative values become large unsigned ones and get no bit, which
    // avoids an undefined shift.
    return v < 32 ? (1u << v) : 0u;
}

bool RenderingSettings::SupportsFormat(RenderTextureFormat f) const {
    return (_supportedFormats & FormatBit(f)) != 0;
}

void RenderingSettings::SetFormatSupported(RenderTextureFormat f, bool supported) {
    if (supported) {
        _supportedFormats |= FormatBit(f);
    } else {
        _supportedFormats &= ~FormatBit(f);
    }
}

}  // namespace engine
