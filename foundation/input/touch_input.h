// The game's one touch poller. Once per frame, before every other component, it
// reads the platform's touch snapshot and keeps the fingers now down (oldest
// first, at most FINGER_MAX_NUM), the fingers released this frame, three summary
// flags and a stream that fires when the back key goes down.
#pragma once

#include <climits>
#include <span>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/platform/touch.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"

namespace engine {
class Archive;
}

class TouchInput : public engine::Component {
public:
    struct TouchInfo {
        int fingerId = -1;
        engine::Vector2 position;
        bool operator==(const TouchInfo&) const = default;
    };

    static constexpr int FINGER_MAX_NUM = 12;
    static constexpr int InvalidFingerId = -1;

    TouchInput();

    // Runs before every other component's per-frame work.
    int executionOrder() const override { return INT_MIN / 2; }
    void Update() override;
    void Serialize(engine::Archive& ar);

    // One poll over a frame's touches in device order; Update feeds it the platform's.
    void Poll(std::span<const engine::Touch> touches, bool backKeyDown);

    const std::vector<TouchInfo>& touchInfos() const { return _touchInfos; }
    const std::vector<TouchInfo>& releaseInfos() const { return _releaseInfos; }
    // The most recently begun finger still down; valid only while isAnyCnt().
    const TouchInfo& latestInfo() const { return _touchInfos.back(); }
    bool isAnyTrg() const { return _isAnyTrg; }
    bool isAnyCnt() const { return _isAnyCnt; }
    bool isAnyRelease() const { return _isAnyRelease; }

    engine::rx::Observable<engine::rx::Unit> onPressBackButton() const { return _onPressBackButton.AsObservable(); }
    // The back key went down in this frame (the platform's flag).
    static bool IsTrgBackButton();

    bool acceptingInput() const { return _acceptingInput; }
    void SetAcceptingInput(bool accepting);

    int FindTouchInfoIndex(int fingerId) const;
    bool ExistTouchInfo(int fingerId) const { return FindTouchInfoIndex(fingerId) != -1; }
    // Valid only for a finger in the active list.
    engine::Vector2 GetPosByFingerID(int fingerId) const;

    // The UI event system of the current world has a selected object (a
    // pressed button stays selected until the next press elsewhere).
    static bool isTouchTovaUI();
    // The UI of the current world is under this finger.
    static bool IsTouchTovaUI(int fingerId);

private:
    std::vector<TouchInfo> _touchInfos;
    std::vector<TouchInfo> _releaseInfos;
    bool _isAnyTrg = false;
    bool _isAnyCnt = false;
    bool _isAnyRelease = false;
    bool _acceptingInput = true;
    engine::rx::Subject<engine::rx::Unit> _onPressBackButton;
};
