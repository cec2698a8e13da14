/*
 * Shows and hides a view around the animations of the AdditiveUISceneDefaultAnm on the same
 * object. Entry activates the object and starts the entry animation; Exit only starts the exit
 * animation, and the subscription made in Hook deactivates the object once that completes.
 */
#include "foundation/ui/basic_additive_ui_scene_state.h"

#include "engine/rx/sources.h"
#include "engine/ui/canvas.h"
#include "foundation/ui/ui_utility.h"

AdditiveUISceneDefaultAnm* BasicAdditiveUISceneState::defaultAnm() {
    if (!_defaultAnm) _defaultAnm = engine::Ref<AdditiveUISceneDefaultAnm>(GetComponent<AdditiveUISceneDefaultAnm>());
    return _defaultAnm.Get();
}

// Subscribes once. _hooked is set only after the animation component is found, so a later Entry
// tries again.
void BasicAdditiveUISceneState::Hook() {
    if (_hooked) return;
    AdditiveUISceneDefaultAnm* anm = defaultAnm();
    if (anm == nullptr) return;
    _hooked = true;
    anm->onExitComplete().Subscribe([this](engine::rx::Unit) { gameObject().SetActive(false); }).AddTo(disposables());
}

void BasicAdditiveUISceneState::Start() {
    Hook();
    // A view entered before its first frame stays shown.
    if (!_entered) gameObject().SetActive(false);
}

void BasicAdditiveUISceneState::Entry(const std::any&) {
    // Set before the object is activated, so a Start that runs afterwards leaves the view shown.
    _entered = true;
    gameObject().SetActive(true);
    Hook();
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Entry();
}

void BasicAdditiveUISceneState::Exit() {
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Exit();
}

void BasicAdditiveUISceneState::SetCamera(const CameraAsUICamera* camera) {
    if (auto* canvas = GetComponent<engine::ui::Canvas>()) UIUtility::SetCanvasCamera(*canvas, camera);
}

// Reads the cached reference without looking it up. While it is empty the caller gets a stream
// that never emits, even if the component is found later.
engine::rx::Observable<engine::rx::Unit> BasicAdditiveUISceneState::onEntryComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    return anm != nullptr ? anm->onEntryComplete() : engine::rx::Never<engine::rx::Unit>();
}

engine::rx::Observable<engine::rx::Unit> BasicAdditiveUISceneState::onExitComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    return anm != nullptr ? anm->onExitComplete() : engine::rx::Never<engine::rx::Unit>();
}
