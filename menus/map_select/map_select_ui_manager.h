// The episode select's scene entry: loads the main scene with its base page
// and the bars, waits for the views, the data model and the "Menu" sound bank,
// then binds the presenter and opens the fade. It remembers the highlighted
// episode for the life of the process.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/game_scenes.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "foundation/ui/ui_process_manager.h"
#include "menus/map_select/map_select_ui_data_model.h"
#include "menus/map_select/map_select_ui_presenter.h"
#include "menus/map_select/map_select_view_list.h"
#include "menus/widgets/status_bar_ui_data_model.h"

class MapSelectUIManager : public engine::Component {
public:
    using ViewList = MapSelectViewList;

    static const std::vector<GameScenes>& AdditiveUIViewScenes();
    static void LoadScene();

    // Index into the episode symbols; a negative value reads as 0 (and is stored).
    static int PreEpisodeIdx();
    static void SetPreEpisodeIdx(int idx) { _preEpisodeIdx = idx; }
    static std::string PreEpisodeId() { return GetEpsodeId(PreEpisodeIdx()); }
    static void SetPreEpisodeId(const std::string& id) { SetEpsodeId(id); }
    // The episode symbol at idx; empty outside the list.
    static std::string GetEpsodeId(int idx);
    // Remembers the index of `id`; an id not in the list changes nothing.
    static void SetEpsodeId(const std::string& id);
    static void ResetPreEpisode() { _preEpisodeIdx = -1; }

    void Start() override;
    void Serialize(engine::Archive& ar) { ar("_presenter", _presenter); }

    const ViewList& viewList() const { return _viewList; }
    MapSelectUIDataModel* dataModel() const { return _dataModel.Get(); }
    IStatusBarUIDataModel* statusDataModel() const { return _statusDataModel.get(); }
    bool entered() const { return _entered; }

    engine::Ref<MapSelectUIPresenter> _presenter;

private:
    void OnScenesLoaded();
    void Entry();

    static inline int _preEpisodeIdx = -1;
    ViewList _viewList;
    engine::Ref<MapSelectUIDataModel> _dataModel;
    std::unique_ptr<StatusBarUIDataModel> _statusDataModel;
    // Slot 0: models and views ready; slot 1: sound bank loaded.
    UIProcessManager<bool> _onInitializeC{2};
    bool _entered = false;
};
