// The treasure box of the treasure view: enters with "On", waits for a tap once
// its animation allows it (event OnEnableTapToNext), opens ("Otakara" 1) and
// reports onCompleteExit when the opening animation has played through.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "foundation/input/touch_input.h"

class ResultOtakaraShowOtakaraBoxUIView : public engine::Component {
public:
    enum class State : int { None = 0, WaitTap = 1, WaitExit = 2 };

    void OnCreate() override;
    void Update() override;
    void Serialize(engine::Archive&) {}

    void Entry();
    engine::rx::Observable<engine::rx::Unit> onCompleteExit() const { return _onCompleteExit.AsObservable(); }
    // Animation event.
    void OnEnableTapToNext();

    State state() const { return _state; }

    // Taken from the object when it is created, unless given before.
    engine::Ref<engine::Animator> _animator;
    engine::Ref<TouchInput> _touchInput;

private:
    State _state = State::None;
    engine::rx::Subject<engine::rx::Unit> _onCompleteExit;
};
