/*
 * Turns touches into triggers, hold flags and a hold time by remembering one finger id for each
 * half of the screen. Update handles a new press first, then releases, then fingers still down,
 * then a pending flick, and publishes the hold flags last. OnFlick only leaves a flag, which the
 * next Update turns into the event.
 */
#include "player/input/player_input.h"

#include "engine/camera/screen_size.h"

PlayerInput::PlayerInput(TouchInput* input, engine::Camera* camera, engine::FlickGesture* flickGesture)
    : _input(input), _camera(camera) {
    if (flickGesture != nullptr) {
        // The handler captures this, so the subscription must not outlive the object; the
        // destructor ends it through OnDestroy.
        _flickSubscription =
            flickGesture->onFlicked().Subscribe([this](const engine::FlickGesture::Flicked& f) { OnFlick(f); });
    }
}

PlayerInput::~PlayerInput() { OnDestroy(); }

void PlayerInput::OnDestroy() { _flickSubscription.Dispose(); }

void PlayerInput::SetPause(bool pause) {
    _pause = pause;
    if (pause) Clear();
}

// Forgetting the finger ids means that a finger still down after a pause neither resumes its hold
// nor shoots when lifted; it takes a new press. Setting the held flags to false also tells their
// subscribers.
void PlayerInput::Clear() {
    _isTrgJump = false;
    _isTrgKe = false;
    _isTrgKenobashiAction = false;
    _isAnyScreenTouchTrg = false;
    _isAnyScreenTouchCnt = false;
    _isCntJumpAction.SetValue(false);
    _isCntKedamaShotAction.SetValue(false);
    _keActionFingerID = TouchInput::InvalidFingerId;
    _jumpActionFingerID = TouchInput::InvalidFingerId;
    _kedamaShotInputCntTime = 0.0f;
}

float PlayerInput::ViewportX(engine::Vector2 screen) const {
    if (engine::Camera* camera = _camera.Get()) return camera->ScreenToViewportPoint({screen.x, screen.y, 0.0f}).x;
    return screen.x / static_cast<float>(engine::ScreenSize::width());
}

void PlayerInput::Update(float deltaTime) {
    if (_pause) Clear();
    _isTrgJump = false;
    _isTrgKe = false;
    _isTrgKenobashiAction = false;

    TouchInput* input = _input.Get();
    // onUI blocks new presses only; fingers already tracked are still held or released further
    // down.
    const bool onUI = TouchInput::isTouchTovaUI();
    _isAnyScreenTouchTrg = input != nullptr && input->isAnyTrg() && !onUI;
    _isAnyScreenTouchCnt = input != nullptr && input->isAnyCnt() && !onUI;

    bool jumpHeld = false;
    bool actionHeld = false;
    if (_isAnyScreenTouchTrg) {
        // The newest finger; one that went down and up within this frame is the last released.
        const TouchInput::TouchInfo* newest = nullptr;
        if (!input->touchInfos().empty()) {
            newest = &input->touchInfos().back();
        } else if (!input->releaseInfos().empty()) {
            newest = &input->releaseInfos().back();
        }
        if (newest != nullptr) {
            const float x = ViewportX(newest->position);
            // An x of exactly 0.5 belongs to the action half in both layouts, as both comparisons
            // are strict.
            const bool jumpHalf = _reverseLayout ? x < 0.5f : x > 0.5f;
            if (jumpHalf) {
                _isTrgJump = true;
                _jumpActionFingerID = newest->fingerId;
                jumpHeld = true;
            } else {
                // A second finger on this half takes over the id, so lifting the first one no
                // longer counts as the lift.
                _keActionFingerID = newest->fingerId;
                actionHeld = true;
                _isTrgKenobashiAction = true;
            }
        }
    }

    if (input != nullptr) {
        // Runs after the press step so that a tap within one frame sets both the press and the
        // lift trigger and leaves no hold behind.
        for (const TouchInput::TouchInfo& released : input->releaseInfos()) {
            if (released.fingerId == _jumpActionFingerID) {
                _jumpActionFingerID = TouchInput::InvalidFingerId;
                jumpHeld = false;
            }
            if (released.fingerId == _keActionFingerID) {
                _isTrgKe = true;
                _keActionFingerID = TouchInput::InvalidFingerId;
                actionHeld = false;
            }
        }
        if (input->isAnyCnt()) {
            for (const TouchInput::TouchInfo& touch : input->touchInfos()) {
                if (touch.fingerId == _jumpActionFingerID) {
                    jumpHeld = true;
                } else if (touch.fingerId == _keActionFingerID) {
                    actionHeld = true;
                }
            }
            _latestTouchPos = input->latestInfo().position;
        }
    }

    if (_trgFlick) {
        // Cleared so that one flick gives one event. The jump finger's id is kept, so the hold is
        // dropped for this update only.
        _trgFlick = false;
        jumpHeld = false;
        _onDownFlick.OnNext();
    }

    if (_isTrgKe) {
        _kedamaShotInputCntTime = 0.0f;
    } else {
        // Needs the held value of the previous update, which is why the flags are set only at the
        // end. The first held update reads 0; at 0.02 per frame the third reads 0.04.
        _beginKedamaShotActionInput = actionHeld && !_isCntKedamaShotAction.value();
        if (_beginKedamaShotActionInput) {
            _kedamaShotInputCntTime = 0.0f;
        } else if (actionHeld) {
            _kedamaShotInputCntTime += deltaTime;
        }
    }

    _isCntJumpAction.SetValue(jumpHeld);
    _isCntKedamaShotAction.SetValue(actionHeld);
}

void PlayerInput::OnFlick(const engine::FlickGesture::Flicked& flick) {
    // Flicks that have not ended are ignored, and so is one that ends while the action half's lift
    // is flagged, so that lift is not also taken as a flick.
    if (flick.state != engine::FlickGesture::State::Ended || _isTrgKe) return;
    _trgFlick = flick.normalizedScreenPosition.x < 0.5f && flick.screenFlickVector.y < 0.0f;
}
