/*
 * Shows a slot in two steps: Initialize sets the resting pose, and TryNewOpen later plays the
 * opening. A newly opened slot therefore starts out looking locked.
 */
#include "stage/result_screen/result_level_up_slot_item.h"

#include "engine/ui/number_format.h"

engine::Animator* ResultLevelUpSlotItem::animator() {
    if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    return _animator.Get();
}

void ResultLevelUpSlotItem::Initialize(const Data& data) {
    engine::Animator* anm = animator();
    if (data.status() == Data::Status::Opened) {
        if (anm != nullptr) anm->Play("Opened", 0, 0.0f);
    } else {
        if (anm != nullptr) anm->Play("Lock", 0, 0.0f);
        // Unlock rank 5 gives "LV5で解放".
        if (engine::ui::Text* label = _lockText.Get()) label->SetText(engine::ui::Format("LV{0}で解放", data.unLockLevel()));
    }
    // Rewritten on each Initialize, so a reused slot forgets its former status; TryNewOpen leaves
    // it set.
    _newOpen = data.status() == Data::Status::NewOpen;
}

void ResultLevelUpSlotItem::TryNewOpen() {
    if (!_newOpen) return;
    if (engine::Animator* anm = animator()) anm->Play("NewOpen", 0, 0.0f);
}
