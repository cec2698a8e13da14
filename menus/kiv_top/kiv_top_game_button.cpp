/*
 * Shows which stages are cleared or locked and reports presses as the pressed entry's data. The
 * manager reads the flags from KIVData and hands them to each button, which passes them on to its
 * star area. Animation states are remembered as hashes, so that OnEnable can play them again on an
 * object that was inactive when they were set.
 */
#include "menus/kiv_top/kiv_top_game_button.h"

#include "engine/anim/animator_ids.h"
#include "engine/rx/sources.h"
#include "menus/kiv_data.h"

void KIV_TopGameButtonStarArea::SetStarNum(const std::vector<bool>& state) {
    static const std::int32_t on = engine::StringToHash("On");
    _anmStateHash = on;
    PlayStateIfActive(_animator.Get(), _anmStateHash);
    // Stops at the shorter list; stars beyond the flags keep their look.
    for (std::size_t i = 0; i < _stars.size() && i < state.size(); ++i) {
        MapStageButtonStar* star = _stars[i].Get();
        if (star == nullptr) continue;
        if (state[i]) {
            star->SetCleared();
        } else {
            star->SetNotCleared();
        }
    }
}

void KIV_TopGameButton::Initialize(bool isEnable, const std::optional<std::vector<bool>>& flags) {
    if (!isEnable) {
        static const std::int32_t disabled = engine::StringToHash("Disabled");
        _anmStateHash = disabled;
        PlayStateIfActive(_animator.Get(), _anmStateHash);
        if (engine::ui::Button* b = _button.Get()) b->SetInteractable(false);
    }
    if (flags && _starArea) _starArea.Get()->SetStarNum(*flags);
}

engine::rx::Observable<engine::rx::Unit> KIV_TopGameButton::onPress() const {
    const engine::ui::Button* b = _button.Get();
    // Without a linked button, subscribing still works but no press arrives.
    return b != nullptr ? b->onClick() : engine::rx::Never<engine::rx::Unit>();
}

void KIV_TopGameButtonManager::Hook() {
    // Both OnCreate and onSelect come here; a second round of subscriptions would emit each press
    // twice.
    if (_hooked) return;
    _hooked = true;
    for (std::size_t i = 0; i < _data.size(); ++i) {
        KIV_TopGameButton* button = _data[i].button();
        if (button == nullptr) continue;
        button->onPress().Subscribe([this, i](engine::rx::Unit) { _onSelect.OnNext(_data[i]); }).AddTo(disposables());
    }
}

engine::rx::Observable<KIV_TopGameButtonManager::Data> KIV_TopGameButtonManager::onSelect() {
    Hook();
    return _onSelect.AsObservable();
}

void KIV_TopGameButtonManager::Initialize() {
    for (std::size_t i = 0; i < _data.size(); ++i) {
        KIV_TopGameButton* button = _data[i].button();
        if (button == nullptr) continue;
        // The place in the list decides, not _limitedFit: with four entries, 0 to 2 show stars and
        // 3 tests the unlock.
        if (i + 1 < _data.size()) {
            const std::array<bool, 2> flags = KIVData::GetStageClearFlags(_data[i].stageId());
            button->Initialize(true, std::vector<bool>{flags[0], flags[1]});
        } else {
            button->Initialize(KIVData::isLimitedFit(), std::nullopt);
        }
    }
}
