// HomeUIPresenter: wires every button of the home screen to the data model and
// the views. One content page at a time is shown over the base page; the
// mission and collection confirm pages open over their content page.
#pragma once

#include <memory>
#include <vector>

#include "common/game_scenes.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/object.h"
#include "foundation/ui/basic_additive_ui_scene_state.h"
#include "menus/home/home_base_ui_data_model.h"
#include "menus/home/home_collection_views.h"
#include "menus/home/home_mission_views.h"
#include "menus/home/home_views.h"
#include "menus/widgets/front_menu_ui_view.h"
#include "menus/widgets/status_bar_ui_view.h"

class IItemIconProvider;

struct HomeViewList {
    engine::Ref<HomeConfigContentsUIView> configView;
    engine::Ref<HomeBaseUIView> baseView;
    engine::Ref<HomeMissionContentsUIView> missionView;
    engine::Ref<HomeMissionContentsConfirmUIView> missionConfirmView;
    engine::Ref<HomeCollectionContentsUIView> collectionView;
    engine::Ref<HomeCollectionContentsConfirmUIView> collectionConfirmView;
    engine::Ref<HomeTalkContentsUIView> talkView;
    engine::Ref<BasicAdditiveUISceneState> inProductionView;
    engine::Ref<HomeToyContentsUIView> toyView;
    engine::Ref<FrontMenuUIView> frontView;
    engine::Ref<StatusBarUIView> statusBarView;

    // Finds each view in its scene; a scene not loaded leaves it empty.
    static HomeViewList FromLoadedScenes();
    bool complete() const;
};

class HomeUIPresenter : public engine::Component {
public:
    void Bind(const HomeViewList& viewList, IHomeBaseUIDataModel& homeDataModel, IStatusBarUIDataModel& statusDataModel,
              const IItemIconProvider* iconProvider);
    void EntryFillPage(ISimpleAdditiveUISceneState* page, const std::any& info);
    void ExitFillPage();

    void Update() override;

    ISimpleAdditiveUISceneState* fillPageScene() const { return _fillPageScene; }
    const MissionEntryInfo& missionViewEntryInfo() const { return _missionViewEntryInfo; }
    const CollectionEntryInfo& collectionViewEntryInfo() const { return _collectionViewEntryInfo; }
    // The album models made by presses in this visit.
    const std::vector<engine::Ref<engine::GameObject>>& fitAlbumModels() const { return _fitAlbumModels; }
    bool resetDone() const { return _resetDone; }

private:
    static void SetMultiTouch(bool enabled);
    static float FadeOutTime();
    void BindHandlers();
    void OnPressMissionDo(MissionRowData* row);
    void OnPressMissionGet(MissionRowData* row);
    void OnCompleteSave();
    void OnPressOmiyage(HomeCollectionOmiyageViewItem::Data* slot);
    void OnPressFitAlbum(FitAlbumEntryData* entry);
    void OnReset();
    void LeaveTo(GameScenes scene);
    void ShowBase();

    struct PendingModel {
        std::unique_ptr<engine::ResourceRequest<engine::ObjectTemplate>> request;
        FitAlbumEntryData* entry = nullptr;
    };

    ISimpleAdditiveUISceneState* _fillPageScene = nullptr;
    HomeViewList _viewList;
    IHomeBaseUIDataModel* _homeDataModel = nullptr;
    MissionEntryInfo _missionViewEntryInfo;
    CollectionEntryInfo _collectionViewEntryInfo;
    std::vector<PendingModel> _pendingModels;
    std::vector<engine::Ref<engine::GameObject>> _fitAlbumModels;
    bool _bound = false;
    bool _resetDone = false;
};
