// The episode select's wiring: the highlight follows the finger, lifting it on
// a button opens that episode's map; home leads home.
#pragma once

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "menus/map_select/map_select_ui_data_model.h"
#include "menus/map_select/map_select_view_list.h"
#include "menus/widgets/status_bar_ui_data_model.h"

class MapSelectUIPresenter : public engine::Component {
public:
    // The bars show the home button only, the status bar follows `statusDataModel`.
    void Bind(const MapSelectViewList& viewList, IMapSelectUIDataModel* dataModel,
              IStatusBarUIDataModel* statusDataModel);
    // The front bar's home button.
    void OnPressHome();
    void Serialize(engine::Archive&) {}

private:
    MapSelectViewList _viewList;
    IMapSelectUIDataModel* _dataModel = nullptr;
};
