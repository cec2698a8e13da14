/*
 * Drives the front menu's three buttons: SetStatus turns display flags into button states and a
 * home or return picture, and the press streams hand clicks to the presenter. OnCreate must run
 * before SetStatus, as it ties the states to their animators.
 */
#include "menus/widgets/front_menu_ui_view.h"

#include "engine/rx/sources.h"
#include "foundation/ui/ui_utility.h"

using engine::rx::Unit;

namespace {
// A missing button gives a stream that never emits, so callers can subscribe without a null check.
engine::rx::Observable<Unit> Clicks(const engine::ui::Button* b) {
    return b != nullptr ? b->onClick() : engine::rx::Never<Unit>();
}
}  // namespace

void FrontMenuUIView::OnCreate() {
    // Construction with an animator also sends StateID 0, so all three buttons start hidden.
    _homeButtonState = ButtonState(_homeButtonAnimator);
    _mapButtonState = ButtonState(_mapButtonAnimator);
    _equipButtonState = ButtonState(_equipButtonAnimator);
}

void FrontMenuUIView::SetStatus(const DispStatus& dispStatus) {
    _homeButtonState.Set(dispStatus.dispHomeButton || dispStatus.dispReturnButton);
    _mapButtonState.Set(dispStatus.dispMapButton);
    _equipButtonState.Set(dispStatus.dispEquipButton);
    // The return picture wins when both flags are set.
    if (ChangeImageController* home = _homeButton.Get()) home->Change(dispStatus.dispReturnButton ? 1 : 0);
}

engine::rx::Observable<Unit> FrontMenuUIView::onPressHomeButton() const {
    const ChangeImageController* home = _homeButton.Get();
    return Clicks(home != nullptr ? home->button() : nullptr);
}
engine::rx::Observable<Unit> FrontMenuUIView::onPressMapButton() const { return Clicks(_mapButton.Get()); }
engine::rx::Observable<Unit> FrontMenuUIView::onPressEquipButton() const { return Clicks(_equipButton.Get()); }

void FrontMenuUIView::Entry(const std::any&) {}
void FrontMenuUIView::Exit() {}
void FrontMenuUIView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = _canvas.Get()) UIUtility::SetCanvasCamera(*canvas, camera);
}
// Entry and Exit have no animation to wait for, so completion is reported on subscription.
engine::rx::Observable<Unit> FrontMenuUIView::onEntryComplete() const { return engine::rx::Return(); }
engine::rx::Observable<Unit> FrontMenuUIView::onExitComplete() const { return engine::rx::Return(); }
