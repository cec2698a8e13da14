/*
 * Opens and closes the balloon frame through its animator and tells listeners when each move has
 * ended. Show and Eixt start a state; the animator's state-exit notice then comes back through
 * OnStateExit, which raises the matching event. When a state cannot be played no such notice would
 * follow, so Show and Eixt raise the event themselves.
 */
#include "foundation/text_window/text_window_shape_controller.h"

#include "engine/core/log.h"
#include "foundation/symbol_anim.h"

namespace TextWindow {

namespace {
using Frame = Symbol::Anim::TextWindow_Animator;
using Marker = Symbol::Anim::TextWindowNextPage_Animator;
}  // namespace

std::int32_t TextWindowShapeController::OnStateId() { return Frame::State::On; }

std::int32_t TextWindowShapeController::OffStateId() { return Frame::State::Off; }

engine::Animator* TextWindowShapeController::animator() {
    // Falls back to the animator on the same object when none was set, and keeps it for later
    // calls.
    if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    return _animator.Get();
}

void TextWindowShapeController::OnCreate() {
    if (engine::Animator* a = animator()) {
        a->onStateExit()
            .Subscribe([this](const engine::AnimatorStateNotice& n) { OnStateExit(n); })
            .AddTo(disposables());
    }
    // The frame starts hidden; Show activates it again.
    gameObject().SetActive(false);
}

void TextWindowShapeController::Show(const ShapeData& data) {
    gameObject().SetActive(true);
    engine::Animator* a = animator();
    if (a == nullptr || !a->Play(OnStateId())) {
        // Without its animation the frame opens at once.
        engine::Log::Dev("TextWindowShapeController '" + gameObject().name() + "': no state \"On\" to play");
        // Raised inside this call, so a listener must subscribe before Show.
        _onEntryComplete.OnNext(engine::rx::Unit{});
    } else {
        a->SetInteger(Frame::Param::FukidahsiShapeType, static_cast<int>(data._fukidashiShape));
        a->SetInteger(Frame::Param::FukidashiDirType, static_cast<int>(data._fukidashiDir));
        a->SetInteger(Frame::Param::WindowShapeType, static_cast<int>(data._windowShape));
    }
    if (engine::ui::RectTransform* rect = _windowRect.Get()) rect->SetSizeDelta({data._width, data._height});
}

void TextWindowShapeController::Eixt() {
    engine::Animator* a = animator();
    // The order matters: Play is tried only with an animator on an active object, and a failed
    // Play ends up here too.
    if (a == nullptr || !gameObject().activeInHierarchy() || !a->Play(OffStateId())) {
        gameObject().SetActive(false);
        _onExitComplete.OnNext(engine::rx::Unit{});
    }
}

void TextWindowShapeController::OnStateExit(const engine::AnimatorStateNotice& notice) {
    if (notice.fullPathHash == OnStateId()) {
        _onEntryComplete.OnNext(engine::rx::Unit{});
    } else if (notice.fullPathHash == OffStateId()) {
        // Listeners run while the frame is still active; in Eixt's direct path it is already
        // inactive.
        _onExitComplete.OnNext(engine::rx::Unit{});
        gameObject().SetActive(false);
    }
}

void TextWindowNextPageAnmController::On() {
    if (engine::Animator* a = _animator.Get()) a->SetTrigger(Marker::Param::On);
}

void TextWindowNextPageAnmController::Off() {
    if (engine::Animator* a = _animator.Get()) a->SetTrigger(Marker::Param::Off);
}

}  // namespace TextWindow
