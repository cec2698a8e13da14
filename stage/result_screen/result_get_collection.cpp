/*
 * Takes a row of icons through show, tap and exit, paced by animation events. Entry fills title
 * and icons and restarts the animation; one event opens the tap window, Update takes the tap and
 * tells the animator to leave, and a last event hides the object and reports the exit.
 */
#include "stage/result_screen/result_get_collection.h"

#include "engine/anim/animation_events.h"
#include "engine/core/log.h"

void ResultGetCollection::OnCreate() {
    // Kept when already given.
    if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (!_touchInput) _touchInput = engine::Ref<TouchInput>(GetComponent<TouchInput>());
    engine::AnimationEvents& events = engine::AnimationEvents::Of(gameObject());
    events.Bind("OnEnableStart", this, [this]() { OnEnableStart(); });
    events.Bind("OnEnableTapToNext", this, [this]() { OnEnableTapToNext(); });
    events.Bind("OnEnableExit", this, [this]() { OnEnableExit(); });
    gameObject().SetActive(false);
}

// "Idle" goes back to 0 first, because the previous exit left it at 3.
void ResultGetCollection::OnEnable() {
    if (engine::Animator* anm = _animator.Get()) {
        anm->SetInteger("Idle", 0);
        anm->Play("On", 0, 0.0f);
    }
}

void ResultGetCollection::Entry(const std::vector<Data>& rows, const IItemIconProvider* iconProvider, Data::Type type) {
    _state = State::None;
    const auto kind = static_cast<std::size_t>(type);
    // A type without an entry in _titleName gives an empty title: with one name stored, Omiyage
    // (1) fails 1 < 1.
    if (engine::ui::Text* title = _titleText.Get()) title->SetText(kind < _titleName.size() ? _titleName[kind] : "");
    if (rows.size() > _iconImage.size()) {
        engine::Log::Dev("ResultGetCollection: " + std::to_string(rows.size()) + " rows for " +
                         std::to_string(_iconImage.size()) + " icons; the rest are not shown");
    }
    // Runs over the icons, not the rows, so that leftovers of a longer list are hidden: with 5
    // icons and 3 rows, icons 0 to 2 are shown and 3 and 4 hidden.
    for (std::size_t j = 0; j < _iconImage.size(); ++j) {
        ResultGetCollectionIcon* icon = _iconImage[j].Get();
        if (icon == nullptr) continue;
        if (j < rows.size()) {
            icon->SetIcon(iconProvider != nullptr ? iconProvider->GetSprite(rows[j].itemId(), 0) : std::string());
            icon->SetShown(true);
        } else {
            icon->SetShown(false);
        }
    }
    // An object that is already active gets no new enable callback from activation, so the restart
    // is called directly.
    if (gameObject().activeSelf()) {
        OnEnable();
    } else {
        gameObject().SetActive(true);
    }
}

void ResultGetCollection::OnEnableTapToNext() {
    // Accepted only from None, so a repeated event after the tap cannot reopen the tap window.
    if (_state == State::None) _state = State::WaitTap;
}

void ResultGetCollection::Update() {
    if (_state != State::WaitTap) return;
    TouchInput* input = _touchInput.Get();
    if (input == nullptr || !input->isAnyTrg()) return;
    if (engine::Animator* anm = _animator.Get()) {
        anm->SetInteger("Idle", 1);
        anm->SetBool("Retry_on", false);
    }
    _state = State::WaitExit;
}

void ResultGetCollection::OnEnableExit() {
    if (_state != State::WaitExit) return;
    // State, visibility and "Idle" are settled before subscribers run, because one may call Entry
    // at once, as the step from album to souvenirs does. Done after OnNext, these lines would undo
    // that new entry.
    _state = State::None;
    gameObject().SetActive(false);
    if (engine::Animator* anm = _animator.Get()) anm->SetInteger("Idle", 3);
    _onCompleteExit.OnNext();
}
