// The stage map's wiring: a stage button opens its ready page, the pages
// change the equipped change button, and every exit (the stage start, home,
// the episode select, the button screen) saves first and leaves when the
// save has reported, whatever its result.
#pragma once

#include <memory>
#include <string>

#include "common/game_scenes.h"
#include "common/stage_boot_info.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "menus/map/map_base_ui_view.h"
#include "menus/map/map_ui_data_model.h"
#include "menus/map/map_view_list.h"
#include "menus/widgets/status_bar_ui_data_model.h"

class MapUIPresenter : public engine::Component {
public:
    // Where to go once the save completes.
    enum class FrontMenuKind { Unknown = 0, Map = 1, EquipButton = 2, Home = 3, Return = 4 };

    // The front bar shows home, map and equip; the status bar follows `statusDataModel`.
    void Bind(const MapViewList& viewList, IMapUIDataModel* dataModel, IStatusBarUIDataModel* statusDataModel);

    // The front bar's buttons.
    void OnPressHome();
    void OnPressEquipButton();
    void OnPressMap();

    FrontMenuKind frontMenuKind() const { return _frontMenuKind; }
    const MapStageEpisodeManager::OnSelectData& selectData() const { return _onSelectData; }
    static void ResetPreStage() {
        _preEpisodeId.clear();
        _preStageId.clear();
    }
    void Serialize(engine::Archive&) {}

private:
    void BindBars(IStatusBarUIDataModel* statusDataModel);
    void OnSelectStage(const MapStageEpisodeManager::OnSelectData& data);
    void OnCompleteSave();
    void StartStage();

    MapViewList _viewList;
    IMapUIDataModel* _mapDataModel = nullptr;
    MapStageEpisodeManager::OnSelectData _onSelectData;
    FrontMenuKind _frontMenuKind = FrontMenuKind::Unknown;
    static inline std::string _preEpisodeId;
    static inline std::string _preStageId;
};
