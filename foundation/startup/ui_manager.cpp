#include "foundation/startup/ui_manager.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"

void UIManager::OnGameStart() {
    _commonParam = engine::Resources::Load<UICommonParam>(UICommonParam::ASSET_PATH);
    if (_commonParam == nullptr) engine::Log::Dev(std::string("UIManager: no parameters at ") + UICommonParam::ASSET_PATH);
    _itemIconProvider = std::make_unique<ItemIconProviderForKIV>();
}

void UIManager::Reset() {
    _commonParam = nullptr;
    _itemIconProvider.reset();
}
