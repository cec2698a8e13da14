// Two-half touch input. The screen splits at the middle of the UI camera's
// viewport: the jump half (right; left with reverseLayout) and the action half,
// where a press fires the hair line and the lift shoots. A downward flick on the
// left half is reported too.
//
// The player makes it in its start step with the root object's TouchInput, the
// UI camera and its own FlickGesture, writes the stage's pause flag into
// SetPause, calls Update(frame time) first in each unpaused frame and reads the
// flags; its destruction (or OnDestroy) unregisters from the gesture.
#pragma once

#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/platform/flick_gesture.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "engine/rx/unit.h"
#include "foundation/input/touch_input.h"
#include "common/player_type.h"

class PlayerInput {
public:
    // camera may be null (the split is then half the screen width); flickGesture may be null.
    PlayerInput(TouchInput* input, engine::Camera* camera, engine::FlickGesture* flickGesture);
    ~PlayerInput();
    PlayerInput(const PlayerInput&) = delete;
    PlayerInput& operator=(const PlayerInput&) = delete;

    // The forms that act on onDownFlick (the Goumou headbutt drop). Every form's
    // down flick still clears that frame's jump hold.
    static bool UsesDownFlick(PlayerType form) { return form == PlayerType::Goumou; }

    // One frame of input; deltaTime feeds the hold time of the action half.
    void Update(float deltaTime);
    // Unregisters from the flick gesture.
    void OnDestroy();
    // The gesture's flicked event (public so any gesture source can feed it).
    void OnFlick(const engine::FlickGesture::Flicked& flick);

    bool pause() const { return _pause; }
    // True clears the input at once.
    void SetPause(bool pause);
    bool reverseLayout() const { return _reverseLayout; }
    void SetReverseLayout(bool reverse) { _reverseLayout = reverse; }

    bool isTrgJump() const { return _isTrgJump; }
    // The finger holding the action half was lifted this frame.
    bool isTrgKedamaShotAction() const { return _isTrgKe; }
    bool isTrgKenobashiAction() const { return _isTrgKenobashiAction; }
    bool beginKedamaShotActionInput() const { return _beginKedamaShotActionInput; }
    bool isCntJumpAction() const { return _isCntJumpAction.value(); }
    bool isCntKedamaShotAction() const { return _isCntKedamaShotAction.value(); }
    float kedamaShotActionInputCntTime() const { return _kedamaShotInputCntTime; }
    engine::Vector2 latestTouchPos() const { return _latestTouchPos; }
    bool isAnyScreenTouchTrg() const { return _isAnyScreenTouchTrg; }
    bool isAnyScreenTouchCnt() const { return _isAnyScreenTouchCnt; }
    int jumpActionFingerId() const { return _jumpActionFingerID; }
    int keActionFingerId() const { return _keActionFingerID; }

    // The held flags: the current value at once, then each change.
    engine::rx::Observable<bool> onJumpActionInputStatusChanged() const { return _isCntJumpAction.AsObservable(); }
    engine::rx::Observable<bool> onKedamaShotActionInputStatusChanged() const {
        return _isCntKedamaShotAction.AsObservable();
    }
    engine::rx::Observable<engine::rx::Unit> onDownFlick() const { return _onDownFlick.AsObservable(); }

private:
    void Clear();
    // Viewport x of a screen position on the UI camera (0 left edge, 1 right edge).
    float ViewportX(engine::Vector2 screen) const;

    bool _pause = false;
    bool _reverseLayout = false;
    bool _isTrgKenobashiAction = false;
    bool _beginKedamaShotActionInput = false;
    bool _isAnyScreenTouchTrg = false;
    bool _isAnyScreenTouchCnt = false;
    int _keActionFingerID = TouchInput::InvalidFingerId;
    int _jumpActionFingerID = TouchInput::InvalidFingerId;
    float _kedamaShotInputCntTime = 0.0f;
    bool _isTrgJump = false;
    bool _isTrgKe = false;
    bool _trgFlick = false;
    engine::Vector2 _latestTouchPos;
    engine::rx::ReactiveProperty<bool> _isCntJumpAction{false};
    engine::rx::ReactiveProperty<bool> _isCntKedamaShotAction{false};
    engine::rx::Subject<engine::rx::Unit> _onDownFlick;
    engine::Ref<TouchInput> _input;
    engine::Ref<engine::Camera> _camera;
    engine::rx::Subscription _flickSubscription;
};
