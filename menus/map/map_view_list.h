// The stage map's views, looked up in their loaded scenes.
#pragma once

#include "engine/core/object.h"
#include "menus/map/map_base_ui_view.h"
#include "menus/map/map_contents_views.h"

struct MapViewList {
    engine::Ref<MapContentsReadyUIView> readyView;
    engine::Ref<MapContentsButtonSelectUIView> buttonSelectView;
    engine::Ref<MapContentsButtonConfirmUIView> buttonConfirmView;
    engine::Ref<MapBaseUIView> baseView;

    static MapViewList FromLoadedScenes();
    bool complete() const { return readyView && buttonSelectView && buttonConfirmView && baseView; }
};
