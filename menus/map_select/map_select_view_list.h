// The episode select's views, looked up in their loaded scenes.
#pragma once

#include "engine/core/object.h"
#include "menus/map_select/map_select_base_view.h"
#include "menus/widgets/front_menu_ui_view.h"
#include "menus/widgets/status_bar_ui_view.h"

struct MapSelectViewList {
    engine::Ref<FrontMenuUIView> frontView;
    engine::Ref<StatusBarUIView> statusBarView;
    engine::Ref<MapSelectBaseView> baseView;

    static MapSelectViewList FromLoadedScenes();
};
