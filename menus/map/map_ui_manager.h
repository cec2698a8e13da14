// MapUIManager: the stage map screen's manager. Its load operation is the
// screen's entry: an episode's opening cut-scene, when one is due, plays
// instead of the map (the map follows when the cut-scene completes). On start
// it waits for the views, the models and the "Menu" sound bank, places the
// episode's map picture, binds the presenter and opens the fade.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/game_scenes.h"
#include "engine/assets/object_template.h"
#include "engine/assets/ordered_dictionary.h"
#include "engine/assets/resources.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/serialization.h"
#include "foundation/ui/ui_process_manager.h"
#include "menus/map/map_ui_data_model.h"
#include "menus/map/map_ui_presenter.h"
#include "menus/map/map_view_list.h"
#include "menus/widgets/status_bar_ui_data_model.h"

class IReadOnlyEpisodeDataBaseModel;

// Which map picture template each episode has.
class MapStageEpisodeData : public engine::Component {
public:
    struct Data {
        std::string _episodeId;
        std::string _prefabPath;
        void Serialize(engine::Archive& ar) {
            ar("_episodeId", _episodeId);
            ar("_prefabPath", _prefabPath);
        }
    };

    void OnCreate() override;
    // The template path of the episode; none without an entry.
    std::optional<std::string> GetPrefab(const std::string& episodeId) const;

    void Serialize(engine::Archive& ar) { ar("_data", _data); }

    std::vector<Data> _data;

private:
    std::vector<std::pair<std::string, std::string>> _prefab;
};

class MapUIManager : public engine::Component {
public:
    using ViewList = MapViewList;

    // duration: the fade time; without an episode id the episode booted last is shown.
    static void LoadScene(float duration, const std::optional<std::string>& episodeId);

    static const std::vector<GameScenes>& AdditiveUIViewScenes();
    // The episode to show ("episode1" at start).
    static const std::string& bootEpisodeId() { return _BootEpisodeId; }
    static void ResetBootEpisodeId() { _BootEpisodeId = "episode1"; }

    void Start() override;
    void Serialize(engine::Archive& ar) {
        ar("_model", _model);
        ar("_presenter", _presenter);
        ar("_episodePrefab", _episodePrefab);
    }

    const ViewList& viewList() const { return _viewList; }
    MapUIDataModel* model() const { return _model.Get(); }
    MapUIPresenter* presenter() const { return _presenter.Get(); }
    IStatusBarUIDataModel* statusDataModel() const { return _statusDataModel.get(); }
    // The map picture placed on this visit.
    engine::GameObject* mapImage() const { return _mapImage.Get(); }
    bool entered() const { return _entered; }

    engine::Ref<MapUIDataModel> _model;
    engine::Ref<MapUIPresenter> _presenter;
    engine::Ref<MapStageEpisodeData> _episodePrefab;

private:
    void OnScenesLoaded();
    void OnInitializeModels();
    engine::Routine LoadMap(std::string path);
    void OnTemplateLoaded(const engine::ObjectTemplate* prefab, const std::string& path);
    void Entry();
    // The map cannot show this episode: reported, and the episode select opens.
    void LeaveForEpisodeSelect(const std::string& why);
    engine::Routine LeaveWhenOpened();

    static inline std::string _BootEpisodeId = "episode1";
    ViewList _viewList;
    std::unique_ptr<StatusBarUIDataModel> _statusDataModel;
    const IReadOnlyEpisodeDataBaseModel* _episodeDataModel = nullptr;
    engine::Ref<engine::GameObject> _mapImage;
    // Slot 0: map and models ready; slot 1: sound bank loaded.
    UIProcessManager<bool> _onInitializeC{2};
    bool _entered = false;
};
