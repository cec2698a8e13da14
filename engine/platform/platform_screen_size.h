// The cameras' screen as the platform's virtual screen.
#pragma once

#include "engine/camera/screen_size.h"
#include "engine/platform/platform.h"

namespace engine {

class PlatformScreenSize final : public IScreenSizeSource {
public:
    explicit PlatformScreenSize(const IPlatform& platform) : _platform(platform) {}
    int screenWidth() const override { return _platform.screenWidth(); }
    int screenHeight() const override { return _platform.screenHeight(); }

private:
    const IPlatform& _platform;
};

}  // namespace engine
