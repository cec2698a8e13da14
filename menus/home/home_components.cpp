/*
 * Binds string names to the C++ classes of the home screen's components, so that a component can
 * be found by its name. One call fills the registry that is passed in; nothing is created and no
 * state is kept here. It has to run before a scene that holds these components is built.
 */
#include "menus/home/home_components.h"

#include "menus/home/home_base_ui_data_model.h"
#include "menus/home/home_collection_views.h"
#include "menus/home/home_mission_views.h"
#include "menus/home/home_ui_manager.h"
#include "menus/home/home_ui_presenter.h"
#include "menus/home/home_views.h"
#include "menus/home/item_icon_provider.h"

// The string and the type are given separately, so renaming a class does not change the name it is
// registered under unless the string is edited too. HomePageView, the base that the mission pages
// derive from, gets no entry of its own; the derived pages do.
void RegisterHomeComponents(engine::ComponentRegistry& registry) {
    registry.Register<HomeUIManager>("HomeUIManager");
    registry.Register<HomeUIPresenter>("HomeUIPresenter");
    registry.Register<HomeBaseUIDataModel>("HomeBaseUIDataModel");
    registry.Register<FitAlbumImageData>("FitAlbumImageData");
    registry.Register<HomeBaseUIView>("HomeBaseUIView");
    registry.Register<HomeConfigContentsUIView>("HomeConfigContentsUIView");
    registry.Register<HomeTalkContentsUIView>("HomeTalkContentsUIView");
    registry.Register<HomeToyContentsUIView>("HomeToyContentsUIView");
    registry.Register<HomeMissionContentsUIView>("HomeMissionContentsUIView");
    registry.Register<HomeMissionContentsConfirmUIView>("HomeMissionContentsConfirmUIView");
    registry.Register<MissionTableViewController>("MissionTableViewController");
    registry.Register<MissionTableViewItem>("MissionTableViewItem");
    registry.Register<MissionButton>("MissionButton");
    registry.Register<MissionBarManager>("MissionBarManager");
    registry.Register<HomeCollectionContentsUIView>("HomeCollectionContentsUIView");
    registry.Register<HomeCollectionOmiyageUIView>("HomeCollectionOmiyageUIView");
    registry.Register<HomeCollectionOmiyageViewItem>("HomeCollectionOmiyageViewItem");
    registry.Register<HomeCollectionOmiyageItem>("HomeCollectionOmiyageItem");
    registry.Register<HomeCollectionOmiyagePageChangeButton>("HomeCollectionOmiyagePageChangeButton");
    registry.Register<HomeCollectionFitAlbumUIView>("HomeCollectionFitAlbumUIView");
    registry.Register<HomeCollectionFitAlbumTableViewController>("HomeCollectionFitAlbumTableViewController");
    registry.Register<HomeCollectionFitAlbumTableViewItem>("HomeCollectionFitAlbumTableViewItem");
    registry.Register<HomeCollectionFitAlbumItem>("HomeCollectionFitAlbumItem");
    registry.Register<HomeCollectionContentsConfirmUIView>("HomeCollectionContentsConfirmUIView");
    registry.Register<HomeCollectionConfirmDotManager>("HomeCollectionConfirmDotManager");
    registry.Register<HomeCollectionConfirmDotItem>("HomeCollectionConfirmDotItem");
    // ItemIconProvider itself has no entry here, as it is loaded as an asset through
    // engine::Resources.
    registry.Register<ItemIconProviderMock>("ItemIconProviderMock");
}
