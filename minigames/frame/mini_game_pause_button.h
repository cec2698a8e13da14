// The pause button of a minigame's UI scene: it or the back key stops the game
// (time scale 0) and opens the pause screen; the screen's exit restores the
// time scale that was in force.
#pragma once

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subscription.h"
#include "engine/ui/button.h"
#include "foundation/input/touch_input.h"

class MiniGamePauseUIView;

class MiniGamePauseButton : public engine::Component {
public:
    void OnCreate() override;
    void Serialize(engine::Archive& ar) { ar("_pauseButton", _pauseButton); }

    void Setup(MiniGamePauseUIView* uiPause, TouchInput* touchInput);
    void EnableButton();
    // From now on neither the button nor the back key pauses.
    void HideButton();
    void OnPause();
    void OnResume();

    bool isPause() const { return _isPause; }

    engine::Ref<engine::ui::Button> _pauseButton;

private:
    engine::Ref<MiniGamePauseUIView> _uiPause;
    engine::Ref<TouchInput> _touchInput;
    bool _isPause = false;
    float _timeScale = 1.0f;
    engine::rx::Subscription _observable;
    bool _subscribed = false;
};
