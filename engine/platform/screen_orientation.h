// Screen orientations and the graphics back ends a device may report.
#pragma once

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

enum class GraphicsDeviceType { OpenGLES2, OpenGLES3, Vulkan, Other };

constexpr bool IsPortrait(ScreenOrientation o) {
    return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
constexpr bool IsLandscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}

const char* ToString(ScreenOrientation o);

}  // namespace engine
