// The stage map's views, looked up in their loaded scenes.
#pragma once

#include "engine/core/object.h"
#include "menus/map/map_base_ui_view.h"
#include "menus/map/map_contents_views.h"
#include "menus/widgets/front_menu_ui_view.h"
#include "menus/widgets/status_bar_ui_view.h"

struct MapViewList {
    engine::Ref<FrontMenuUIView> frontView;
    engine::Ref<StatusBarUIView> statusBarView;
    engine::Ref<MapContentsReadyUIView> readyView;
    engine::Ref<MapContentsButtonSelectUIView> buttonSelectView;
    engine::Ref<MapContentsButtonConfirmUIView> buttonConfirmView;
    engine::Ref<MapBaseUIView> baseView;

    static MapViewList FromLoadedScenes();
    // The pages and the map; the bars are wired apart.
    bool complete() const { return readyView && buttonSelectView && buttonConfirmView && baseView; }
};
