/*
 * Runs a countdown that publishes its value as it falls, and shows that value on screen. Setup
 * subscribes the UI manager to the timer's streams, so Step never calls the UI itself: each
 * running step clamps the remaining time, publishes it, then reports the fade, the time-out and
 * the change of whole second. StartCountDown sets the time scale to 1; while the scale is 0, Step
 * returns without publishing.
 */
#include "minigames/rocket/mini_game_rocket_timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

// ---- UI

void MiniGameRocketUIManager::Setup() {
    engine::GameObject* put = _buttonPut.Get();
    engine::ui::Canvas* canvas = _canvas.Get();
    if (put != nullptr && canvas != nullptr) put->transform().SetParent(&canvas->transform(), false);
}

void MiniGameRocketUIManager::SetTimerText(float time) {
    engine::ui::Text* t = _textTimer.Get();
    if (t == nullptr) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(std::max(time, 0.0f)));
    t->SetText(buf);
}

void MiniGameRocketUIManager::FadeText(float alpha, float duration) {
    // The earlier fade is stopped first, even when the new one is instant, so that an old tween
    // cannot overwrite the alpha set here.
    StopTimerFade();
    engine::ui::Text* t = _textTimer.Get();
    if (t == nullptr) return;
    if (duration <= 0.0f) {
        t->SetAlpha(alpha);
        return;
    }
    _textTimerFade = engine::TweenManager::Of(world())
                         .ToAlpha([t]() { return t->color(); }, [t](engine::Color c) { t->SetColor(c); }, alpha,
                                  duration)
                         .SetLink(&t->gameObject())
                         .OnComplete([this]() { _textTimerFade = {}; });
}

void MiniGameRocketUIManager::OnTimerInvisible() { FadeText(0.0f, 0.125f); }
void MiniGameRocketUIManager::OnTimerVisible(bool isInstant) { FadeText(1.0f, isInstant ? 0.0f : 0.0625f); }

void MiniGameRocketUIManager::StopTimerFade() {
    if (_textTimerFade.isActive()) _textTimerFade.Kill();
    _textTimerFade = {};
}

void MiniGameRocketUIManager::HideTimer() {
    if (engine::ui::Text* t = _textTimer.Get()) t->gameObject().SetActive(false);
}

void MiniGameRocketUIManager::StartFade(float endValue, float duration, std::function<void()> onComplete) {
    engine::ui::Image* img = _fade.Get();
    if (img == nullptr) {
        // With no image there is nothing to wait for, so the callback runs at once and the
        // caller's sequence still goes on.
        if (onComplete) onComplete();
        return;
    }
    img->gameObject().SetActive(true);
    engine::TweenManager::Of(world())
        .ToAlpha([img]() { return img->color(); }, [img](engine::Color c) { img->SetColor(c); }, endValue, duration)
        .SetLink(&gameObject())
        .OnComplete([onComplete = std::move(onComplete)]() {
            if (onComplete) onComplete();
        });
}

// ---- timer

int MiniGameRocketTimer::Truncate(float a) {
    // Flooring the absolute value and restoring the sign rounds towards zero: -1.5 gives -1, and
    // -0.2 gives 0.
    const float w = std::floor(std::fabs(a));
    return static_cast<int>(a < 0.0f ? -w : w);
}

void MiniGameRocketTimer::OnCreate() {
    Reset();
    _deltaTimeScale = 0.0f;
}

void MiniGameRocketTimer::Reset() {
    // Both values start equal, so the first step is compared with the full time and not with the
    // end of the previous countdown.
    _remainTime = _prevRemainTime = _countDownTime;
    _isInvisibled = false;
    _isTimeOvered = false;
    _onUpdateTime.OnNext(_remainTime);
}

void MiniGameRocketTimer::Setup(MiniGameRocketUIManager* ui) {
    _ui = engine::Ref<MiniGameRocketUIManager>(ui);
    if (ui == nullptr) return;
    onUpdateTime().Subscribe([ui](float t) { ui->SetTimerText(t); }).AddTo(disposables());
    // The stream only carries later changes, so the current value is written once by hand.
    ui->SetTimerText(_remainTime);
    onInvisible().Subscribe([ui](float) { ui->OnTimerInvisible(); }).AddTo(disposables());
}

void MiniGameRocketTimer::StartCountDown() {
    Reset();
    _deltaTimeScale = 1.0f;
}

void MiniGameRocketTimer::Refresh() {
    Reset();
    _deltaTimeScale = 0.0f;
}

void MiniGameRocketTimer::Hide() {
    if (MiniGameRocketUIManager* ui = _ui.Get()) ui->HideTimer();
}

void MiniGameRocketTimer::Update() { Step(world().clock().deltaTime()); }

void MiniGameRocketTimer::Step(float dt) {
    const float step = _deltaTimeScale * dt;
    if (!(step > 0.0f)) return;
    // The clamp makes a long frame land exactly on the margin: 0.1 left and a step of 0.5 give
    // -0.2, not -0.4, with the default margin.
    _remainTime = std::max(_remainTime - step, _marginTime);
    _onUpdateTime.OnNext(_remainTime);
    // Each countdown fades its digits and reports its time-out once.
    if (_remainTime < _invisibleTime && !_isInvisibled) {
        _isInvisibled = true;
        _onInvisible.OnNext(_remainTime);
    }
    if (_remainTime <= _marginTime && !_isTimeOvered) {
        _isTimeOvered = true;
        _onTimeOver.OnNext(engine::rx::Unit{});
    }
    // Going from 3.0 to 2.98 fires (2 < 3), but 0.1 to -0.1 does not, since both truncate to 0. A
    // frame that skips several seconds fires once.
    if (Truncate(_remainTime) < Truncate(_prevRemainTime)) _onChangeSecondDigit.OnNext(_remainTime);
    _prevRemainTime = _remainTime;
}
