/*
 * Plays a view's "On" and "Off" animator states and holds an input block while each one runs.
 * Entry and Exit open a block and start the state; the animator's state-exit notice then closes
 * the block and tells the observers. Update watches the time since the last change and logs once
 * when a state is not left in time.
 */
#include "foundation/ui/additive_ui_scene_default_anm.h"

#include "engine/anim/animator_ids.h"
#include "engine/core/world.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/ui/debug.h"

std::int32_t AdditiveUISceneDefaultAnm::OnStateHash() {
    static const std::int32_t hash = engine::StringToHash("On");
    return hash;
}

std::int32_t AdditiveUISceneDefaultAnm::OffStateHash() {
    static const std::int32_t hash = engine::StringToHash("Off");
    return hash;
}

engine::Animator* AdditiveUISceneDefaultAnm::animator() {
    if (!_animatorCache) _animatorCache = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    return _animatorCache.Get();
}

void AdditiveUISceneDefaultAnm::Subscribe() {
    // Keeps a single subscription, since a second one would close two blocks for one notice. Play
    // calls this too, in case there was no animator yet when the component was enabled.
    if (!_disposer.isDisposed()) return;
    engine::Animator* a = animator();
    if (a == nullptr) return;
    _disposer = a->onStateExit().Subscribe([this](const engine::AnimatorStateNotice& n) { OnStateExit(n); });
}

void AdditiveUISceneDefaultAnm::OnEnable() { Subscribe(); }

void AdditiveUISceneDefaultAnm::OnDisable() { _disposer.Dispose(); }

void AdditiveUISceneDefaultAnm::Entry() {
    if (InputBlockCanvas* blocker = InputBlockCanvas::Instance()) blocker->Block();
    ++_openBlocks;
    Play(OnStateHash(), "On");
}

void AdditiveUISceneDefaultAnm::Exit() {
    if (InputBlockCanvas* blocker = InputBlockCanvas::Instance()) blocker->Block();
    ++_openBlocks;
    Play(OffStateHash(), "Off");
}

void AdditiveUISceneDefaultAnm::Play(std::int32_t hash, const char* stateName) {
    // Subscribing comes before the animator starts, so that the exit notice cannot be missed.
    // Touch comes before the attempt because it clears _stuckReported, which a failed start sets
    // again to keep Update from logging the same problem.
    Subscribe();
    _waitingFor = stateName;
    Touch();
    engine::Animator* a = animator();
    if (a == nullptr || !a->Play(hash)) {
        Debug::Log("AdditiveUISceneDefaultAnm: view '" + gameObject().name() + "' cannot play '" + stateName +
                   "'; its input block stays open");
        _stuckReported = true;
    }
}

void AdditiveUISceneDefaultAnm::OnStateExit(const engine::AnimatorStateNotice& notice) {
    if (notice.shortNameHash == OnStateHash()) {
        // The block closes first, so observers already see the lowered count and may open a new
        // block or hide the view. States other than "On" and "Off" are ignored.
        CloseBlock();
        _onEntryComplete.OnNext();
    } else if (notice.shortNameHash == OffStateHash()) {
        CloseBlock();
        _onExitComplete.OnNext();
    }
}

void AdditiveUISceneDefaultAnm::CloseBlock() {
    if (InputBlockCanvas* blocker = InputBlockCanvas::Instance()) blocker->Pass();
    if (_openBlocks > 0) --_openBlocks;
    Touch();
}

// Restarts the wait at every opening and closing, so a block still open after another closes gets
// the full time again.
void AdditiveUISceneDefaultAnm::Touch() {
    _lastChange = world().clock().unscaledTime();
    _stuckReported = false;
}

void AdditiveUISceneDefaultAnm::Update() {
    if (_openBlocks <= 0 || _stuckReported) return;
    // Unscaled time keeps counting when game time is slowed or paused. With the default of 10 s, a
    // change at 5.0 is reported by the first Update at 15.0 or later.
    if (world().clock().unscaledTime() - _lastChange < static_cast<double>(_stuckLogSeconds)) return;
    _stuckReported = true;
    Debug::Log("AdditiveUISceneDefaultAnm: view '" + gameObject().name() + "' has not left '" + _waitingFor +
               "' after " + std::to_string(_stuckLogSeconds) + " s; input stays blocked");
}
