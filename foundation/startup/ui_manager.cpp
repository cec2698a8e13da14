/*
 * Fills the shared UI parameters and the icon provider at start-up and finds the change button's
 * icon through them.
 */
#include "foundation/startup/ui_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"

void UIManager::OnGameStart() {
    _commonParam = engine::Resources::Load<UICommonParam>(UICommonParam::ASSET_PATH);
    if (_commonParam == nullptr) engine::Log::Dev(std::string("UIManager: no parameters at ") + UICommonParam::ASSET_PATH);
    _itemIconProvider = std::make_unique<ItemIconProviderForKIV>();
}

std::string UIManager::buttonIconImage() {
    if (!_itemIconProvider || !_changeButtonIdSource) return {};
    const std::string id = _changeButtonIdSource();
    // An empty id gives an empty icon name, just as a missing provider or id source does.
    return id.empty() ? std::string() : _itemIconProvider->GetSprite(id, 0);
}

void UIManager::Reset() {
    _commonParam = nullptr;
    _itemIconProvider.reset();
}
