/*
 * Passes the player's numbers and input states on to the widgets of the common HUD.
 * InitializeUIInfo comes first, because it stores the maximum that later life values are divided
 * by. Each widget reference is checked before use, so a HUD without some of them still works.
 */
#include "stage/hud/stage_ui_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/rx/sources.h"

void StageUIController::OnCreate() {
    _anmController = engine::Ref<StageUIAnimationController>(GetComponent<StageUIAnimationController>());
}

void StageUIController::Serialize(engine::Archive& ar) {
    ar("_mainGameUICanvasAnm", _mainGameUICanvasAnm);
    ar("_happyAmountText", _happyAmountText);
    ar("_kaneeAmountText", _kaneeAmountText);
    ar("_leftActionButton", _leftActionButton);
    ar("_rightActionButton", _rightActionButton);
    ar("_lifeGauge", _lifeGauge);
    ar("_pauseButton", _pauseButton);
    ar("_inputLayoutReverse", _inputLayoutReverse);
}

void StageUIController::InitializeUIInfo(const StageUIInitInfo& info) {
    _maxLife = info.lifeMax;
    // The gauge animates to full, while the counters below jump to 0 without counting.
    if (StageUILifeGauge* gauge = _lifeGauge.Get()) gauge->SetLifeT(1.0f);
    if (StageUIScoreText* happy = _happyAmountText.Get()) happy->SetImmediate(0);
    if (StageUIScoreText* coin = _kaneeAmountText.Get()) coin->SetImmediate(0);
    _shownCoin = 0;
    _shownHappy = 0;
    // Raised last, so subscribers find the maximum and the counters already reset.
    _onUIInitialized.OnNext();
}

engine::rx::Observable<engine::rx::Unit> StageUIController::onPressPause() const {
    const engine::ui::Button* button = _pauseButton.Get();
    // Callers can subscribe without checking whether a button exists.
    return button != nullptr ? button->onClick() : engine::rx::Never<engine::rx::Unit>();
}

void StageUIController::SetInputLayoutReverse(bool reverse) {
    // Both buttons are cleared because the roles trade sides: a right button lit for jump would
    // otherwise stay lit as the other action.
    _inputLayoutReverse = reverse;
    if (StageUIActionButton* jump = _jumpActionButton()) jump->SetInputActive(false);
    if (StageUIActionButton* ke = _keActionButton()) ke->SetInputActive(false);
}

void StageUIController::OnCoinChanged(int coin) {
    // The check limits only the trace; the counter gets each call and ignores repeats itself.
    if (coin != _shownCoin) {
        _shownCoin = coin;
        if (engine::Trace::enabled()) engine::Trace::Write("hud", "coins " + std::to_string(coin));
    }
    if (StageUIScoreText* t = _kaneeAmountText.Get()) t->SetValue(coin);
}

void StageUIController::OnHappyChanged(int happy) {
    if (happy != _shownHappy) {
        _shownHappy = happy;
        if (engine::Trace::enabled()) engine::Trace::Write("hud", "happy " + std::to_string(happy));
    }
    if (StageUIScoreText* t = _happyAmountText.Get()) t->SetValue(happy);
}

void StageUIController::OnLifeChanged(int life) {
    // The casts keep the fraction: 2 of 4 gives 0.5, where integer division would give 0.
    const float t = _maxLife > 0 ? static_cast<float>(life) / static_cast<float>(_maxLife) : 0.0f;
    if (StageUILifeGauge* gauge = _lifeGauge.Get()) gauge->SetLifeT(t);
}

void StageUIController::OnJumpActionInputStatusChanged(bool active) {
    if (StageUIActionButton* b = _jumpActionButton()) b->SetInputActive(active);
}

void StageUIController::OnKeActionInputStatusChanged(bool active) {
    if (StageUIActionButton* b = _keActionButton()) b->SetInputActive(active);
}

StageUIActionButton* StageUIController::_jumpActionButton() const {
    // Chosen on each call, so a changed layout applies to the next input status at once.
    return (_inputLayoutReverse ? _leftActionButton : _rightActionButton).Get();
}

StageUIActionButton* StageUIController::_keActionButton() const {
    return (_inputLayoutReverse ? _rightActionButton : _leftActionButton).Get();
}
