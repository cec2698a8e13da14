// The common HUD controls: life gauge, happy and coin counters, the two action
// buttons and the pause button. The stage manager feeds it the player's counters.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/ui/button.h"
#include "common/player_type.h"
#include "stage/hud/stage_ui_action_button.h"
#include "stage/hud/stage_ui_animation_controller.h"
#include "stage/hud/stage_ui_life_gauge.h"
#include "stage/hud/stage_ui_score_text.h"

struct StageUIInitInfo {
    int lifeMax = 0;
    PlayerType pomType = PlayerType::Normal;
};

class StageUIController : public engine::Component {
public:
    void OnCreate() override;
    void Serialize(engine::Archive& ar);

    // Resets the HUD (life full, counters 0), then raises onUIInitialized.
    void InitializeUIInfo(const StageUIInitInfo& info);
    engine::rx::Observable<engine::rx::Unit> onUIInitialized() const { return _onUIInitialized.AsObservable(); }
    // The pause button's clicks (never, without a button).
    engine::rx::Observable<engine::rx::Unit> onPressPause() const;

    // Stores the layout, then shows both action buttons inactive.
    void SetInputLayoutReverse(bool reverse);
    void OnCoinChanged(int coin);
    void OnHappyChanged(int happy);
    // Life over the maximum; a maximum of 0 (or less) shows an empty gauge.
    void OnLifeChanged(int life);
    void OnJumpActionInputStatusChanged(bool active);
    void OnKeActionInputStatusChanged(bool active);

    // Jump = the right button and shot = the left one; swapped when reversed.
    StageUIActionButton* _jumpActionButton() const;
    StageUIActionButton* _keActionButton() const;
    StageUIAnimationController* uiAnmController() const { return _anmController.Get(); }
    int maxLife() const { return _maxLife; }
    bool inputLayoutReverse() const { return _inputLayoutReverse; }

private:
    engine::rx::Subject<engine::rx::Unit> _onUIInitialized;
    engine::Ref<engine::Animator> _mainGameUICanvasAnm;
    engine::Ref<StageUIScoreText> _happyAmountText;
    engine::Ref<StageUIScoreText> _kaneeAmountText;
    engine::Ref<StageUIActionButton> _leftActionButton;
    engine::Ref<StageUIActionButton> _rightActionButton;
    engine::Ref<StageUILifeGauge> _lifeGauge;
    engine::Ref<engine::ui::Button> _pauseButton;
    bool _inputLayoutReverse = false;
    int _maxLife = 0;
    // The counts last given to the counters (each change is traced once).
    int _shownCoin = 0;
    int _shownHappy = 0;
    engine::Ref<StageUIAnimationController> _anmController;
};
