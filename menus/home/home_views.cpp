/*
 * Turns clicks on the home pages into the streams the presenter listens to, dropping presses that
 * a page's state forbids, and updates texts, badges and the icon animation; widgets that are not
 * set are skipped.
 */
#include "menus/home/home_views.h"

#include "engine/rx/sources.h"
#include "engine/ui/number_format.h"
#include "foundation/nu/anm_util.h"

using engine::rx::Unit;

// A missing button gives a stream that never fires, so the presenter can subscribe without a
// check.
engine::rx::Observable<Unit> HomeBaseUIView::Press(const engine::Ref<NoticeBadgeButton>& b) {
    const NoticeBadgeButton* button = b.Get();
    return button != nullptr ? button->pressButton() : engine::rx::Never<Unit>();
}

void HomeBaseUIView::Entry(const std::any&) {
    Show();
    SetIconVisible(true);
}

void HomeBaseUIView::SetIconVisible(bool visible) {
    if (engine::Animator* a = _animator.Get()) a->SetBool("IconVisible", visible);
}

void HomeBaseUIView::SetCountMission(int count) {
    if (NoticeBadgeButton* b = _missionButton.Get()) b->SetCount(count);
}

void HomeBaseUIView::SetCountCollection(int count) {
    if (NoticeBadgeButton* b = _collectionButton.Get()) b->SetCount(count);
}

void HomeConfigContentsUIView::OnCreate() {
    Clicks(_recreateUser.Get()).Subscribe([this](Unit) { ResetUser(); }).AddTo(disposables());
}

void HomeConfigContentsUIView::Entry(const std::any& entryInfo) {
    Show();
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a wrong
    // entryInfo shows an empty id.
    const auto* info = std::any_cast<ConfigEntryInfo>(&entryInfo);
    if (engine::ui::Text* text = _text.Get()) {
        text->SetText(engine::ui::Format(USER_ID_FORMAT, info != nullptr ? info->userId : std::string()));
    }
}

void HomeConfigContentsUIView::ResetUser() {
    engine::ui::Button* button = _recreateUser.Get();
    if (button != nullptr) {
        if (!button->interactable()) return;
        // Disabled before onReset fires, so a second press stops at the test above.
        button->SetInteractable(false);
    }
    if (engine::ui::Text* text = _text.Get()) text->SetText(RESTART_TEXT);
    _onReset.OnNext(Unit{});
}

void HomeTalkContentsUIView::OnCreate() {
    Clicks(_closeButton.Get()).Subscribe([this](Unit) { PressCloseButton(); }).AddTo(disposables());
}

void HomeTalkContentsUIView::PressCloseButton() {
    // A press during the animation is dropped, not queued; the user has to press again.
    if (!Nu::AnmUtil::IsCompAnm(_animator.Get(), 0)) return;
    _onClose.OnNext(Unit{});
}
