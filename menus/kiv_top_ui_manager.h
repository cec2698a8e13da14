// The KIV top's scene entry. (The screen's start-up and presenter live here too
// once built; for now: the scene list and the static load operation.)
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "foundation/game_scenes.h"

class KIV_TopUIManager : public engine::Component {
public:
    // The six view scenes, in load order.
    static const std::vector<GameScenes>& AdditiveUIViewScenes();

    // Changes to the KIV top with its views; the fade opens when the manager calls
    // SceneLoader::Open.
    static void LoadScene(float duration, engine::Color fadeColor);
};
