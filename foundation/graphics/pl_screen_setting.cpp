/*
 * Asks the platform for a landscape or portrait screen and records which was requested, so that
 * IsScreenOrientationReady can compare the reported screen with it. The record is updated even
 * when no platform is installed.
 */
#include "foundation/graphics/pl_screen_setting.h"

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "foundation/graphics/screen.h"

using engine::ScreenOrientation;

void PLScreenSetting::SetLandscape() {
    if (engine::IPlatform* p = engine::Platform::Current()) {
        p->SetOrientation(p->deviceOrientation() == ScreenOrientation::LandscapeRight ? ScreenOrientation::LandscapeRight
                                                                                      : ScreenOrientation::LandscapeLeft);
        p->SetAutoRotate(ScreenOrientation::LandscapeLeft, true);
        p->SetAutoRotate(ScreenOrientation::LandscapeRight, true);
        p->SetAutoRotate(ScreenOrientation::Portrait, false);
        p->SetAutoRotate(ScreenOrientation::PortraitUpsideDown, false);
        // Comes last, so that automatic rotation starts with both portrait directions already
        // excluded.
        p->SetOrientation(ScreenOrientation::AutoRotation);
    }
    _isPortrait = false;
    engine::Trace::Write("screen", "landscape");
}

void PLScreenSetting::SetPortrait() {
    if (engine::IPlatform* p = engine::Platform::Current()) p->SetOrientation(ScreenOrientation::Portrait);
    _isPortrait = true;
    engine::Trace::Write("screen", "portrait");
}

bool PLScreenSetting::IsScreenOrientationReady() {
    ScreenOrientation o = Screen::orientation();
    int w = Screen::width();
    int h = Screen::height();
    // Orientation and size must both agree: after a portrait request, a size still reported as
    // 1920x1080 gives false.
    if (_isPortrait) return engine::IsPortrait(o) && w <= h;
    return (engine::IsLandscape(o) || o == ScreenOrientation::AutoRotation) && w >= h;
}
