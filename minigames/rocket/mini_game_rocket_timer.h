// The Rocket countdown and the screen elements that show it: the digits with
// their fades, the pad marker and the full-screen fade.
#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

class MiniGameRocketUIManager : public engine::Component {
public:
    void Serialize(engine::Archive& ar) {
        ar("_textTimer", _textTimer);
        ar("_buttonPut", _buttonPut);
        ar("_canvas", _canvas);
        ar("_fade", _fade);
    }

    // The pad marker goes under the canvas, keeping its local placement.
    void Setup();
    // max(t, 0) with two decimals.
    void SetTimerText(float time);
    void OnTimerInvisible();
    void OnTimerVisible(bool isInstant);
    void StopTimerFade();
    void HideTimer();
    void StartFade(float endValue, float duration, std::function<void()> onComplete = nullptr);

    engine::ui::Text* textTimer() const { return _textTimer.Get(); }
    engine::ui::Image* fade() const { return _fade.Get(); }

    engine::Ref<engine::ui::Text> _textTimer;
    engine::Ref<engine::GameObject> _buttonPut;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::Image> _fade;

private:
    void FadeText(float alpha, float duration);
    engine::TweenHandle _textTimerFade;
};

class MiniGameRocketTimer : public engine::Component {
public:
    void OnCreate() override;
    void Update() override;
    void Serialize(engine::Archive& ar) {
        ar("_countDownTime", _countDownTime);
        ar("_invisibleTime", _invisibleTime);
        ar("_marginTime", _marginTime);
    }

    void Setup(MiniGameRocketUIManager* ui);
    void StartCountDown();
    void StopCountDown() { _deltaTimeScale = 0.0f; }
    // Back to the full time, flags cleared and the value published; stopped.
    void Refresh();
    void Hide();
    // One frame of the countdown after dt seconds of running time.
    void Step(float dt);

    float remainTime() const { return _remainTime; }
    bool isInvisibled() const { return _isInvisibled; }
    bool isTimeOvered() const { return _isTimeOvered; }
    bool isRunning() const { return _deltaTimeScale > 0.0f; }

    engine::rx::Observable<float> onUpdateTime() const { return _onUpdateTime.AsObservable(); }
    // Once per countdown, when the digits begin to fade.
    engine::rx::Observable<float> onInvisible() const { return _onInvisible.AsObservable(); }
    // Once per countdown, when the margin is used up.
    engine::rx::Observable<engine::rx::Unit> onTimeOver() const { return _onTimeOver.AsObservable(); }
    engine::rx::Observable<float> onChangeSecondDigit() const { return _onChangeSecondDigit.AsObservable(); }

    // The whole part towards zero.
    static int Truncate(float a);

    float _countDownTime = 3.0f;
    float _invisibleTime = 1.0f;
    // How far below zero the countdown runs before it is over (0 or less).
    float _marginTime = -0.2f;

private:
    void Reset();

    float _remainTime = 0.0f;
    float _prevRemainTime = 0.0f;
    float _deltaTimeScale = 0.0f;
    bool _isInvisibled = false;
    bool _isTimeOvered = false;
    engine::Ref<MiniGameRocketUIManager> _ui;
    engine::rx::Subject<float> _onUpdateTime;
    engine::rx::Subject<float> _onInvisible;
    engine::rx::Subject<engine::rx::Unit> _onTimeOver;
    engine::rx::Subject<float> _onChangeSecondDigit;
};
