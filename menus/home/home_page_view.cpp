/*
 * Drives the show and hide cycle that the home pages share. Show activates the object and starts
 * the entry animation; Exit only starts the exit animation, and the handler set up by Hook
 * deactivates the object once that has finished. Start and Show both call Hook, as either may run
 * first.
 */
#include "menus/home/home_page_view.h"

#include "engine/rx/sources.h"
#include "foundation/ui/ui_utility.h"

using engine::rx::Unit;

AdditiveUISceneDefaultAnm* HomePageView::defaultAnm() {
    if (!_defaultAnm) _defaultAnm = engine::Ref<AdditiveUISceneDefaultAnm>(GetComponent<AdditiveUISceneDefaultAnm>());
    return _defaultAnm.Get();
}

engine::rx::Observable<Unit> HomePageView::Clicks(const engine::ui::Button* button) {
    // Never lets callers subscribe without a null check; the stream just stays silent.
    return button != nullptr ? button->onClick() : engine::rx::Never<Unit>();
}

void HomePageView::Hook() {
    if (_hooked) return;
    AdditiveUISceneDefaultAnm* anm = defaultAnm();
    // _hooked stays false here, so a later call tries again; once set, it prevents a second
    // subscription.
    if (anm == nullptr) return;
    _hooked = true;
    anm->onExitComplete().Subscribe([this](Unit) { gameObject().SetActive(false); }).AddTo(disposables());
}

void HomePageView::Start() {
    Hook();
    // An Entry before the first frame keeps the page shown.
    if (!_entered) gameObject().SetActive(false);
}

void HomePageView::Show() {
    _entered = true;
    gameObject().SetActive(true);
    Hook();
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Entry();
}

void HomePageView::Entry(const std::any&) { Show(); }

void HomePageView::Exit() {
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Exit();
}

void HomePageView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = _canvas.Get()) UIUtility::SetCanvasCamera(*canvas, camera);
}

engine::rx::Observable<Unit> HomePageView::onEntryComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    // A const method cannot fill _defaultAnm, so the component is looked up again on each call
    // until defaultAnm() has cached it.
    if (anm == nullptr) anm = GetComponent<AdditiveUISceneDefaultAnm>();
    return anm != nullptr ? anm->onEntryComplete() : engine::rx::Never<Unit>();
}

engine::rx::Observable<Unit> HomePageView::onExitComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    if (anm == nullptr) anm = GetComponent<AdditiveUISceneDefaultAnm>();
    return anm != nullptr ? anm->onExitComplete() : engine::rx::Never<Unit>();
}
