/*
 * Looks up the current platform anew on every call and keeps nothing, so a platform installed
 * later takes effect at the next query without any refresh step.
 */
#include "foundation/graphics/screen.h"

#include "engine/camera/screen_size.h"
#include "engine/platform/platform.h"

int Screen::width() {
    engine::IPlatform* p = engine::Platform::Current();
    return p != nullptr ? p->screenWidth() : engine::ScreenSize::width();
}

int Screen::height() {
    engine::IPlatform* p = engine::Platform::Current();
    return p != nullptr ? p->screenHeight() : engine::ScreenSize::height();
}

engine::ScreenOrientation Screen::orientation() {
    engine::IPlatform* p = engine::Platform::Current();
    return p != nullptr ? p->orientation() : engine::ScreenOrientation::LandscapeLeft;
}
