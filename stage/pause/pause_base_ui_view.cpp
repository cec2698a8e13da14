/*
 * Opens, pages and closes the pause window by driving two animations: the default one for entering
 * and leaving, and the window's own animator for the page turn. Entry and Exit bracket a showing
 * and share the saved multi-touch setting, so they must come in pairs. Exit only starts the
 * leaving animation; the object goes inactive when that animation reports completion, through the
 * subscription made in Hook.
 */
#include "stage/pause/pause_base_ui_view.h"

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/platform/platform.h"
#include "engine/rx/sources.h"
#include "foundation/ui/ui_utility.h"

void PauseBaseUIView::Serialize(engine::Archive& ar) {
    ar("_titleText", _titleText);
    ar("_missionInfos", _missionInfos);
    ar("_closeButton", _closeButton);
    ar("_quitButton", _quitButton);
    ar("_decideButton", _decideButton);
    ar("_cancelButton", _cancelButton);
    ar("_animator", _animator);
    ar("_defaultAnm", _defaultAnm);
    ar("_canvas", _canvas);
}

AdditiveUISceneDefaultAnm* PauseBaseUIView::defaultAnm() {
    // Looked up on this object only when the scene set no reference, then kept for the const
    // getters below.
    if (!_defaultAnm) _defaultAnm = engine::Ref<AdditiveUISceneDefaultAnm>(GetComponent<AdditiveUISceneDefaultAnm>());
    return _defaultAnm.Get();
}

// Runs at creation and at each Entry; the flag keeps it to one subscription, and stays false while
// no animation is found so that a later call can retry.
void PauseBaseUIView::Hook() {
    if (_hooked) return;
    AdditiveUISceneDefaultAnm* anm = defaultAnm();
    if (anm == nullptr) return;
    _hooked = true;
    anm->onExitComplete().Subscribe([this](engine::rx::Unit) { gameObject().SetActive(false); }).AddTo(disposables());
}

void PauseBaseUIView::OnCreate() {
    Hook();
    gameObject().SetActive(false);
}

bool PauseBaseUIView::isShown() const { return gameObject().activeSelf(); }

void PauseBaseUIView::Entry(const std::any&) {
    gameObject().SetActive(true);
    Hook();
    if (engine::IPlatform* p = engine::Platform::Current()) {
        // Read before it is switched off: a second Entry without an Exit would save false and lose
        // the player's setting.
        _restoreMultiTouchEnabled = p->multiTouchEnabled();
        p->SetMultiTouchEnabled(false);
    }
    // The last showing may have ended on the confirmation page, so both the pose and the buttons
    // are reset.
    if (engine::Animator* a = _animator.Get()) a->Play(FIRST_PAGE_STATE);
    ShowPage(false);
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) {
        anm->Entry();
    } else {
        engine::Log::Dev("PauseBaseUIView: no AdditiveUISceneDefaultAnm; the window cannot animate");
    }
}

void PauseBaseUIView::Exit() {
    // Restored at once, while the window is still leaving.
    if (engine::IPlatform* p = engine::Platform::Current()) p->SetMultiTouchEnabled(_restoreMultiTouchEnabled);
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Exit();
}

void PauseBaseUIView::Next() {
    if (engine::Animator* a = _animator.Get()) a->SetTrigger(NEXT_TRIGGER);
    ShowPage(true);
}

void PauseBaseUIView::Return() {
    if (engine::Animator* a = _animator.Get()) a->SetTrigger(RETURN_TRIGGER);
    ShowPage(false);
}

void PauseBaseUIView::ShowPage(bool confirmation) {
    // The two pages' buttons share their places: only the shown page's take taps.
    for (const auto* b : {&_closeButton, &_quitButton}) {
        if (engine::ui::Button* button = b->Get()) button->gameObject().SetActive(!confirmation);
    }
    for (const auto* b : {&_decideButton, &_cancelButton}) {
        if (engine::ui::Button* button = b->Get()) button->gameObject().SetActive(confirmation);
    }
}

void PauseBaseUIView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = _canvas.Get()) UIUtility::SetCanvasCamera(*canvas, camera);
}

engine::rx::Observable<engine::rx::Unit> PauseBaseUIView::onEntryComplete() const {
    // Reads the kept reference without a lookup, so the result never fires if Hook has not found
    // the animation yet.
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    return anm != nullptr ? anm->onEntryComplete() : engine::rx::Never<engine::rx::Unit>();
}

engine::rx::Observable<engine::rx::Unit> PauseBaseUIView::onExitComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    return anm != nullptr ? anm->onExitComplete() : engine::rx::Never<engine::rx::Unit>();
}

engine::rx::Observable<engine::rx::Unit> PauseBaseUIView::Clicks(const engine::Ref<engine::ui::Button>& button) {
    const engine::ui::Button* b = button.Get();
    return b != nullptr ? b->onClick() : engine::rx::Never<engine::rx::Unit>();
}
