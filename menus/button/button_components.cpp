/*
 * Hooks the button screen into two registries. The scene router gets a callback under
 * GameScenes::ButtonUIManager that passes the requested duration on to ButtonUIManager::LoadScene,
 * so other screens can open this one through the router without including its manager. The
 * component registry gets the screen's manager, presenter, data model, views, table cells and list
 * items, each under a text name. Nothing is created or loaded here.
 */
#include "menus/button/button_components.h"

#include "foundation/scene/scene_router.h"
#include "menus/button/button_base_ui_data_model.h"
#include "menus/button/button_ui_manager.h"
#include "menus/button/button_views.h"

void RegisterButtonComponents(engine::ComponentRegistry& registry) {
    // Home's equip button (and the stage map's) reaches the screen through the router.
    SceneRouter::RegisterScreenLoad(GameScenes::ButtonUIManager,
                                    [](float duration) { ButtonUIManager::LoadScene(duration); });
    // Each string is spelled exactly like its class, and the compiler does not tie the two
    // together. When a class is renamed or added, its line here has to be changed by hand, and
    // whatever looks the component up by the old name has to follow.
    registry.Register<ButtonUIManager>("ButtonUIManager");
    registry.Register<ButtonBaseUIPresenter>("ButtonBaseUIPresenter");
    registry.Register<ButtonBaseUIDataModel>("ButtonBaseUIDataModel");
    registry.Register<ButtonBaseUIView>("ButtonBaseUIView");
    registry.Register<ButtonBaseChangeHeaderButtonItem>("ButtonBaseChangeHeaderButtonItem");
    registry.Register<ButtonBaseChangeHeaderButtonItemManager>("ButtonBaseChangeHeaderButtonItemManager");
    registry.Register<ButtonBaseChangeHeaderUIView>("ButtonBaseChangeHeaderUIView");
    registry.Register<ButtonBaseChangeTableViewItem>("ButtonBaseChangeTableViewItem");
    registry.Register<ButtonBaseChangeTableViewController>("ButtonBaseChangeTableViewController");
    registry.Register<ButtonBaseChangeUIView>("ButtonBaseChangeUIView");
    registry.Register<ButtonContentsChangeConfirmUIView>("ButtonContentsChangeConfirmUIView");
    registry.Register<ButtonPowerUpItem>("ButtonPowerUpItem");
    registry.Register<ButtonPowerUpTableViewItem>("ButtonPowerUpTableViewItem");
    registry.Register<ButtonPowerUpTableViewController>("ButtonPowerUpTableViewController");
    registry.Register<ButtonPowerUpUIView>("ButtonPowerUpUIView");
    registry.Register<ButtonContentsPowerUpConfirmButtonInfo>("ButtonContentsPowerUpConfirmButtonInfo");
    registry.Register<ButtonContentsPowerUpConfirmUIView>("ButtonContentsPowerUpConfirmUIView");
    registry.Register<ButtonContentsPowerUpResultUIView>("ButtonContentsPowerUpResultUIView");
    registry.Register<ButtonBaseGachaScrollView>("ButtonBaseGachaScrollView");
    registry.Register<ButtonContentsGachaDrawUIView>("ButtonContentsGachaDrawUIView");
    registry.Register<ButtonContentsGachaGetItemUIView>("ButtonContentsGachaGetItemUIView");
    registry.Register<ButtonContentsGachaResultUIView>("ButtonContentsGachaResultUIView");
}
