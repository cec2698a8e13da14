/*
 * Turns the platform's touch events into per-frame flags and a list of the fingers now held.
 * Update feeds Poll once a frame; Poll resets the one-frame results, applies each touch by its
 * phase and then announces the back key. Lookups by finger id go through FindTouchInfoIndex, and
 * the UI queries ask the current world's event system instead of the touch list.
 */
#include "foundation/input/touch_input.h"

#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/event_system.h"

TouchInput::TouchInput() {
    // Poll never holds more than FINGER_MAX_NUM fingers, so this list does not reallocate during
    // play.
    _touchInfos.reserve(FINGER_MAX_NUM);
    _releaseInfos.reserve(FINGER_MAX_NUM);
}

void TouchInput::Serialize(engine::Archive& ar) { ar("_acceptingInput", _acceptingInput); }

void TouchInput::Update() {
    engine::IPlatform* platform = engine::Platform::Current();
    if (platform == nullptr) {
        // Polling with no touches still clears the flags and releases of the previous frame.
        Poll({}, false);
        return;
    }
    Poll(platform->touches(), platform->backKeyDown());
}

void TouchInput::Poll(std::span<const engine::Touch> touches, bool backKeyDown) {
    // These results last for one poll. They are cleared before the accepting check, so
    // switched-off input reports nothing stale.
    _isAnyRelease = false;
    _isAnyTrg = false;
    _isAnyCnt = false;
    _releaseInfos.clear();
    if (!_acceptingInput) return;

    for (const engine::Touch& t : touches) {
        switch (t.phase) {
            case engine::TouchPhase::Began:
                // A finger beyond the limit is dropped, and its later moves find no entry and are
                // ignored.
                if (static_cast<int>(_touchInfos.size()) < FINGER_MAX_NUM) {
                    _touchInfos.push_back({t.fingerId, t.position});
                    _isAnyTrg = true;
                }
                break;
            case engine::TouchPhase::Moved: {
                int index = FindTouchInfoIndex(t.fingerId);
                if (index != -1) _touchInfos[static_cast<std::size_t>(index)] = {t.fingerId, t.position};
                break;
            }
            case engine::TouchPhase::Stationary:
                // The stored position is still right, so there is nothing to update.
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled: {
                int index = FindTouchInfoIndex(t.fingerId);
                if (index != -1) _touchInfos.erase(_touchInfos.begin() + index);
                // A release is reported even for a finger that is not in the list, such as one
                // dropped at the limit.
                _isAnyRelease = true;
                _releaseInfos.push_back({t.fingerId, t.position});
                break;
            }
        }
    }
    // Taken after the loop, so a finger that begins and ends within one poll sets the trigger and
    // release flags but does not count as held.
    _isAnyCnt = !_touchInfos.empty();
    // Sent last, so that subscribers see this frame's finished touch state.
    if (backKeyDown) _onPressBackButton.OnNext();
}

bool TouchInput::IsTrgBackButton() {
    engine::IPlatform* platform = engine::Platform::Current();
    return platform != nullptr && platform->backKeyDown();
}

void TouchInput::SetAcceptingInput(bool accepting) {
    if (!accepting) {
        // Held fingers are forgotten, and after input is accepted again they stay unknown until a
        // new Began arrives.
        _touchInfos.clear();
        _isAnyRelease = false;
        _isAnyTrg = false;
        _isAnyCnt = false;
    }
    _acceptingInput = accepting;
}

int TouchInput::FindTouchInfoIndex(int fingerId) const {
    for (std::size_t i = 0; i < _touchInfos.size(); ++i) {
        if (_touchInfos[i].fingerId == fingerId) return static_cast<int>(i);
    }
    return -1;
}

engine::Vector2 TouchInput::GetPosByFingerID(int fingerId) const {
    int index = FindTouchInfoIndex(fingerId);
    // An unknown finger gives a default vector, which callers cannot tell from a real touch at
    // that position.
    return index == -1 ? engine::Vector2{} : _touchInfos[static_cast<std::size_t>(index)].position;
}

bool TouchInput::isTouchTovaUI() {
    engine::World* world = engine::World::Current();
    if (world == nullptr) return false;
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current(*world);
    // Goes by whether an object is selected, not by where a finger is; IsTouchTovaUI tests a
    // single pointer.
    return events != nullptr && events->currentSelectedGameObject() != nullptr;
}

bool TouchInput::IsTouchTovaUI(int fingerId) {
    engine::World* world = engine::World::Current();
    if (world == nullptr) return false;
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current(*world);
    return events != nullptr && events->IsPointerOverUI(fingerId);
}
