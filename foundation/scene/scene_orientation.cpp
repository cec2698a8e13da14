/*
 * Passes orientation requests to the current platform. Without one, requests do nothing and the
 * screen counts as ready, so a scene change never waits in vain.
 */
#include "foundation/scene/scene_orientation.h"

#include "engine/platform/platform.h"

using engine::ScreenOrientation;

void SceneOrientation::SetPortrait() {
    if (engine::IPlatform* p = engine::Platform::Current()) p->SetOrientation(ScreenOrientation::Portrait);
}

void SceneOrientation::SetLandscape() {
    engine::IPlatform* p = engine::Platform::Current();
    if (p == nullptr) return;
    // A device held in LandscapeRight keeps that side; otherwise, portrait included, LandscapeLeft
    // is requested.
    p->SetOrientation(p->deviceOrientation() == ScreenOrientation::LandscapeRight ? ScreenOrientation::LandscapeRight
                                                                                  : ScreenOrientation::LandscapeLeft);
}

bool SceneOrientation::IsScreenOrientationReady() {
    engine::IPlatform* p = engine::Platform::Current();
    return p == nullptr || p->isOrientationReady();
}
