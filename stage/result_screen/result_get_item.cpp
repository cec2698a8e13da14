/*
 * Shows one item on a widget that can be reused for a series. Entry prepares text and icon,
 * OnEnableStart puts them on screen, a later event opens the tap window, Update takes the tap and
 * OnEnableExit reports the exit. The flag _last, kept from Entry, decides how the animator is told
 * to leave.
 */
#include "stage/result_screen/result_get_item.h"

#include "engine/anim/animation_events.h"
#include "engine/ui/number_format.h"

void ResultGetItem::OnCreate() {
    // Kept when already given.
    if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (!_touchInput) _touchInput = engine::Ref<TouchInput>(GetComponent<TouchInput>());
    if (engine::Animator* anm = _animator.Get()) anm->SetBool("Retry_on", false);
    engine::AnimationEvents& events = engine::AnimationEvents::Of(gameObject());
    events.Bind("OnEnableStart", this, [this]() { OnEnableStart(); });
    events.Bind("OnEnableTapToNext", this, [this]() { OnEnableTapToNext(); });
    events.Bind("OnEnableExit", this, [this]() { OnEnableExit(); });
}

void ResultGetItem::Entry(const Data& data, const IItemIconProvider* iconProvider, bool first, bool last) {
    _state = State::None;
    _last = last;
    // An item named "Gem" with amount 3 gives "Gem ×3".
    _text = engine::ui::Format("{0} ×{1}", data.itemName(), data.ammount());
    engine::Animator* anm = _animator.Get();
    if (anm != nullptr) anm->SetInteger("Idle", 0);
    if (first) {
        OnEnableStart();
        if (anm != nullptr) anm->Play("On", 0, 0.0f);
    } else if (anm != nullptr) {
        // Nothing is drawn yet: the former item's text and icon stay until the animation calls
        // OnEnableStart.
        anm->SetBool("Retry_on", true);
    }
    // Fetched after a first item's start: its animation's own OnEnableStart shows it.
    _sprite = iconProvider != nullptr ? iconProvider->GetSprite(data.itemId(), 0) : std::string();
}

void ResultGetItem::OnEnableStart() {
    if (engine::ui::Text* label = _itemText.Get()) label->SetText(_text);
    if (engine::ui::Image* icon = _iconImage.Get()) icon->SetSprite(_sprite);
}

void ResultGetItem::OnEnableTapToNext() {
    if (_state == State::None) _state = State::WaitTap;
}

void ResultGetItem::Update() {
    if (_state != State::WaitTap) return;
    TouchInput* input = _touchInput.Get();
    if (input == nullptr || !input->isAnyTrg()) return;
    if (engine::Animator* anm = _animator.Get()) {
        // 1 leaves after the last item, 2 when another follows. "Retry_on" is cleared so that the
        // request made for this item does not linger.
        anm->SetInteger("Idle", _last ? 1 : 2);
        anm->SetBool("Retry_on", false);
    }
    _state = State::WaitExit;
}

void ResultGetItem::OnEnableExit() {
    if (_state != State::WaitExit) return;
    if (_last) {
        // Set before subscribers run, so that an Entry made by one of them keeps its own 0.
        if (engine::Animator* anm = _animator.Get()) anm->SetInteger("Idle", 3);
    }
    // An Entry made by a subscriber also sets None, so the reset below agrees with it.
    _onCompleteExit.OnNext();
    _state = State::None;
}
