/*
 * Shows a rank change and then waits for two independent things. Entry checks its argument, starts
 * the scene animation, fills slots and labels and resets a timer. Update reports the tap prompt
 * when the timer runs out, while the animation event bound in OnCreate starts the newly opened
 * slots. Exit only starts the exit animation; hiding follows when that ends.
 */
#include "stage/result_screen/result_level_up_ui_view.h"

#include "engine/anim/animation_events.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/rx/sources.h"
#include "engine/ui/number_format.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/ui/ui_utility.h"

AdditiveUISceneDefaultAnm* ResultLevelUpUIView::defaultAnm() {
    if (!_defaultAnm) _defaultAnm = engine::Ref<AdditiveUISceneDefaultAnm>(GetComponent<AdditiveUISceneDefaultAnm>());
    return _defaultAnm.Get();
}

void ResultLevelUpUIView::OnCreate() {
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) {
        anm->onExitComplete().Subscribe([this](engine::rx::Unit) { gameObject().SetActive(false); }).AddTo(disposables());
    }
    engine::AnimationEvents::Of(gameObject()).Bind(EntryAnmEndEvent, this, [this]() { OnCompleteEntryAnm(); });
    gameObject().SetActive(false);
}

void ResultLevelUpUIView::Entry(const std::any& entryInfo) {
    const EntryInfo* info = std::any_cast<EntryInfo>(&entryInfo);
    if (info == nullptr) {
        engine::Log::Dev("ResultLevelUpUIView: Entry needs a ResultLevelUpUIView::EntryInfo");
        return;
    }
    // The loop below reads rows by widget index, so too few rows would run past the vector. With 4
    // widgets, 3 rows are refused, while 5 are accepted and the fifth is unused. The check comes
    // before anything is changed, so a refusal leaves the view as it was.
    if (info->slotInfo().size() < _levelUpSlotItems.size()) {
        engine::Log::Dev("ResultLevelUpUIView: " + std::to_string(info->slotInfo().size()) + " slot rows for " +
                         std::to_string(_levelUpSlotItems.size()) + " slot widgets; nothing shown");
        return;
    }
    engine::Trace::Write("result", "view LevelUp");
    gameObject().SetActive(true);
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Entry();
    for (std::size_t i = 0; i < _levelUpSlotItems.size(); ++i) {
        if (ResultLevelUpSlotItem* slot = _levelUpSlotItems[i].Get()) slot->Initialize(info->slotInfo()[i]);
    }
    SoundPlayer::Play(Symbol::Sound::SE_UI_LevelUp);
    // Going from 9 to 10 gives "Lv9" and "Lv10"; all labels of a list get the same text.
    const std::string oldLevel = engine::ui::Format("Lv{0}", info->oldLevel());
    const std::string newLevel = engine::ui::Format("Lv{0}", info->newLevel());
    for (auto& label : _oldLevelText) {
        if (engine::ui::Text* t = label.Get()) t->SetText(oldLevel);
    }
    for (auto& label : _newLevelText) {
        if (engine::ui::Text* t = label.Get()) t->SetText(newLevel);
    }
    if (engine::ui::Text* t = _slotOpenText.Get()) t->SetText(info->slotOpenText());
    // Starts the wait anew, so a second Entry before the prompt postpones it and still yields a
    // single prompt.
    _timer = 0.0f;
    _waiting = true;
}

void ResultLevelUpUIView::Update() {
    if (!_waiting) return;
    // Unscaled time keeps the wait independent of slowed or paused game time. With a wait of 1.0
    // and frames of 0.4 seconds, the sum passes the limit on the third frame, at 1.2.
    _timer += world().clock().unscaledDeltaTime();
    if (_timer < _showNextToTapWaitTime) return;
    // Cleared before the notification, so that the prompt comes once per Entry and a subscriber
    // that calls Entry does not have its new wait cancelled.
    _waiting = false;
    _onShowNextToTap.OnNext();
}

void ResultLevelUpUIView::OnCompleteEntryAnm() {
    // Every slot is asked; those not initialised as NewOpen ignore the call.
    for (auto& slot : _levelUpSlotItems) {
        if (ResultLevelUpSlotItem* s = slot.Get()) s->TryNewOpen();
    }
}

void ResultLevelUpUIView::Exit() {
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Exit();
}

void ResultLevelUpUIView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = _canvas.Get()) UIUtility::SetCanvasCamera(*canvas, camera);
}

engine::rx::Observable<engine::rx::Unit> ResultLevelUpUIView::onEntryComplete() const {
    // Being const, this cannot store a lookup as defaultAnm() does, so it uses the kept reference
    // if there is one and otherwise asks the object.
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    if (anm == nullptr) anm = GetComponent<AdditiveUISceneDefaultAnm>();
    return anm != nullptr ? anm->onEntryComplete() : engine::rx::Never<engine::rx::Unit>();
}

engine::rx::Observable<engine::rx::Unit> ResultLevelUpUIView::onExitComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    if (anm == nullptr) anm = GetComponent<AdditiveUISceneDefaultAnm>();
    return anm != nullptr ? anm->onExitComplete() : engine::rx::Never<engine::rx::Unit>();
}
