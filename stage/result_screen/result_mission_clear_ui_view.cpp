/*
 * Shows the outcome of a stage's challenges as rows and, after a set wait, signals that a tap
 * prompt may appear. Entry activates the object, starts its animations, fills the rows and arms a
 * timer, which Update runs down to raise onShowNextToTap once per Entry. Exit only starts the exit
 * transition; the subscription made in OnCreate deactivates the object once that transition
 * completes.
 */
#include "stage/result_screen/result_mission_clear_ui_view.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/rx/sources.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/ui/ui_utility.h"

void ResultMissionClearMissionItem::UpdateItem(const Data& data) {
    // Indexed by the numeric value of Data::Status, so the order must match that enum: NewClear is
    // 1 and plays states[1].
    static constexpr std::string_view states[] = {"Cleared", "NewClear", "NotCleared"};
    if (engine::Animator* a = _animator.Get()) a->Play(states[static_cast<int>(data.status())], 0, 0.0f);
    if (engine::ui::Text* t = _missionText.Get()) t->SetText(data.missionText());
}

AdditiveUISceneDefaultAnm* ResultMissionClearUIView::defaultAnm() {
    if (!_defaultAnm) _defaultAnm = engine::Ref<AdditiveUISceneDefaultAnm>(GetComponent<AdditiveUISceneDefaultAnm>());
    return _defaultAnm.Get();
}

void ResultMissionClearUIView::OnCreate() {
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) {
        anm->onExitComplete().Subscribe([this](engine::rx::Unit) { gameObject().SetActive(false); }).AddTo(disposables());
    }
    gameObject().SetActive(false);
}

void ResultMissionClearUIView::Entry(const std::any& entryInfo) {
    const EntryInfo* info = std::any_cast<EntryInfo>(&entryInfo);
    if (info == nullptr) {
        engine::Log::Dev("ResultMissionClearUIView: Entry needs a ResultMissionClearUIView::EntryInfo");
        return;
    }
    engine::Trace::Write("result", "view MissionClear");
    gameObject().SetActive(true);
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Entry();
    if (engine::Animator* a = GetComponent<engine::Animator>()) a->Play("On", 0, 0.0f);
    // Rows of an earlier Entry are hidden first, so a shorter list leaves no old ones visible.
    for (auto& item : _missionItems) {
        if (item.Get() != nullptr) item.Get()->gameObject().SetActive(false);
    }
    const auto& rows = info->missionData();
    // Rows beyond the number of widgets are dropped. With 3 rows and 5 widgets, widgets 3 and 4
    // stay hidden.
    for (std::size_t i = 0; i < rows.size() && i < _missionItems.size(); ++i) {
        if (ResultMissionClearMissionItem* item = _missionItems[i].Get()) {
            item->gameObject().SetActive(true);
            item->UpdateItem(rows[i]);
        }
    }
    SoundPlayer::Play(Symbol::Sound::SE_UI_GetStar);
    _timer = 0.0f;
    _waiting = true;
}

void ResultMissionClearUIView::Update() {
    if (!_waiting) return;
    // Unscaled time keeps the wait running while the game's time scale is zero.
    _timer += world().clock().unscaledDeltaTime();
    if (_timer < _showNextToTapWaitTime) return;
    // Cleared before the signal, so a subscriber that calls Entry again keeps its newly armed
    // timer.
    _waiting = false;
    _onShowNextToTap.OnNext();
}

void ResultMissionClearUIView::Exit() {
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Exit();
}

void ResultMissionClearUIView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = GetComponent<engine::ui::Canvas>()) UIUtility::SetCanvasCamera(*canvas, camera);
}

engine::rx::Observable<engine::rx::Unit> ResultMissionClearUIView::onEntryComplete() const {
    const AdditiveUISceneDefaultAnm* anm = GetComponent<AdditiveUISceneDefaultAnm>();
    return anm != nullptr ? anm->onEntryComplete() : engine::rx::Never<engine::rx::Unit>();
}

engine::rx::Observable<engine::rx::Unit> ResultMissionClearUIView::onExitComplete() const {
    const AdditiveUISceneDefaultAnm* anm = GetComponent<AdditiveUISceneDefaultAnm>();
    return anm != nullptr ? anm->onExitComplete() : engine::rx::Never<engine::rx::Unit>();
}
