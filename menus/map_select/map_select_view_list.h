// The episode select's views, looked up in their loaded scenes.
#pragma once

#include "engine/core/object.h"
#include "menus/map_select/map_select_base_view.h"

struct MapSelectViewList {
    engine::Ref<MapSelectBaseView> baseView;

    static MapSelectViewList FromLoadedScenes();
};
