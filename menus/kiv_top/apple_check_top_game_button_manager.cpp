/*
 * Turns a press on each linked button into that entry's Data on one shared subject.
 */
#include "menus/kiv_top/apple_check_top_game_button_manager.h"

void AppleCheck_TopGameButtonManager::OnCreate() {
    for (std::size_t i = 0; i < _data.size(); ++i) {
        KIV_TopGameButton* button = _data[i].button();
        if (button == nullptr) continue;
        // Captures the index, not the entry, so the data is looked up at press time.
        button->onPress().Subscribe([this, i](engine::rx::Unit) { _onSelect.OnNext(_data[i]); }).AddTo(disposables());
    }
}

void AppleCheck_TopGameButtonManager::Initialize() {
    for (const Data& d : _data) {
        if (KIV_TopGameButton* button = d.button()) button->Initialize(true, std::nullopt);
    }
}
