/*
 * Shows a view that waits for a touch and reports it once per showing. Entry activates the object,
 * rearms the tap and starts the entry animation; Update polls the touch input until the first
 * trigger. Exit starts the exit animation, whose completion hides the object.
 */
#include "foundation/ui/next_tap_ui_view.h"

#include "engine/core/world.h"
#include "engine/rx/sources.h"
#include "foundation/ui/ui_utility.h"

AdditiveUISceneDefaultAnm* NextTapUIView::defaultAnm() {
    if (!_defaultAnm) _defaultAnm = engine::Ref<AdditiveUISceneDefaultAnm>(GetComponent<AdditiveUISceneDefaultAnm>());
    return _defaultAnm.Get();
}

// The search repeats on each call until a TouchInput is found, so one that appears later is still
// picked up.
TouchInput* NextTapUIView::touchInput() {
    if (!_touchInput) _touchInput = engine::Ref<TouchInput>(world().FindObjectOfType<TouchInput>());
    return _touchInput.Get();
}

void NextTapUIView::Hook() {
    if (_hooked) return;
    AdditiveUISceneDefaultAnm* anm = defaultAnm();
    if (anm == nullptr) return;
    // Set only once the component is found, so Entry can retry, and the view never hides through
    // two subscriptions.
    _hooked = true;
    anm->onExitComplete().Subscribe([this](engine::rx::Unit) { gameObject().SetActive(false); }).AddTo(disposables());
}

void NextTapUIView::OnCreate() {
    Hook();
    gameObject().SetActive(false);
}

void NextTapUIView::Update() {
    if (_tapped) return;
    TouchInput* input = touchInput();
    if (input == nullptr || !input->isAnyTrg()) return;
    // Set before notifying: an observer that calls Entry at once rearms the view, and that must
    // not be overwritten afterwards.
    _tapped = true;
    _onTap.OnNext();
}

void NextTapUIView::Entry(const std::any&) {
    gameObject().SetActive(true);
    _tapped = false;
    Hook();
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Entry();
}

void NextTapUIView::Exit() {
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Exit();
}

void NextTapUIView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = _canvas.Get()) UIUtility::SetCanvasCamera(*canvas, camera);
}

engine::rx::Observable<engine::rx::Unit> NextTapUIView::onEntryComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    return anm != nullptr ? anm->onEntryComplete() : engine::rx::Never<engine::rx::Unit>();
}

engine::rx::Observable<engine::rx::Unit> NextTapUIView::onExitComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    return anm != nullptr ? anm->onExitComplete() : engine::rx::Never<engine::rx::Unit>();
}
