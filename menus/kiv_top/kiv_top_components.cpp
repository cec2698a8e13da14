/*
 * Hands the component registry the types that make up the KIV top, pairing each C++ type with a
 * text name. The function keeps no state of its own; what it adds goes into the registry passed in
 * by the caller. The type is a template argument and the name a literal, so the compiler does not
 * tie the two together: a class renamed in code keeps its old text here until that is edited too.
 */
#include "menus/kiv_top/kiv_top_components.h"

#include "menus/kiv_top/apple_check_top_game_button_manager.h"
#include "menus/kiv_top/kiv_top_base_ui_data_model.h"
#include "menus/kiv_top/kiv_top_game_button.h"
#include "menus/kiv_top/kiv_top_ui_presenter.h"
#include "menus/kiv_top/kiv_top_views.h"
#include "menus/widgets/menu_widgets.h"
#include "menus/thankyou_for_playing_ui_manager.h"
#include "menus/kiv_top_ui_manager.h"

void RegisterKIVTopComponents(engine::ComponentRegistry& registry) {
    registry.Register<KIV_TopUIManager>("KIV_TopUIManager");
    registry.Register<ThankyouForPlayingUIManager>("ThankyouForPlayingUIManager");
    registry.Register<KIV_TopUIPresenter>("KIV_TopUIPresenter");
    registry.Register<KIV_TopBaseUIDataModel>("KIV_TopBaseUIDataModel");
    registry.Register<KIV_TopBaseUIView>("KIV_TopBaseUIView");
    registry.Register<KIV_TopContentsConfirmUIView>("KIV_TopContentsConfirmUIView");
    registry.Register<KIV_TopContentsTermsUIView>("KIV_TopContentsTermsUIView");
    registry.Register<KIV_TopContentsPauseUIView>("KIV_TopContentsPauseUIView");
    registry.Register<KIV_TopContentsPriorUIView>("KIV_TopContentsPriorUIView");
    registry.Register<KIV_TopContentsFitConfirmUIView>("KIV_TopContentsFitConfirmUIView");
    registry.Register<KIV_TopGameButton>("KIV_TopGameButton");
    // The star area is a component of its own, which the button reaches through its _starArea
    // reference.
    registry.Register<KIV_TopGameButtonStarArea>("KIV_TopGameButtonStarArea");
    registry.Register<KIV_TopGameButtonManager>("KIV_TopGameButtonManager");
    registry.Register<AppleCheck_TopGameButtonManager>("AppleCheck_TopGameButtonManager");
    registry.Register<ChangeImage>("ChangeImage");
    registry.Register<ChangeImageControllerSimple>("ChangeImageControllerSimple");
    registry.Register<ChangeImageController>("ChangeImageController");
    registry.Register<ToggleControl>("ToggleControl");
    registry.Register<NoticeBadgeButton>("NoticeBadgeButton");
    registry.Register<MapStageButtonStar>("MapStageButtonStar");
    registry.Register<ThankyouForPlayingUIManager>("ThankyouForPlayingUIManager");
}
