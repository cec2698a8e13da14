/*
 * Counts a label from the value shown to a new target over a fixed time. SetValue only records the
 * start and target; Update then moves the value in scaled time until it arrives, while
 * SetImmediate skips the count.
 */
#include "stage/hud/stage_ui_score_text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/serialization.h"
#include "engine/core/world.h"

namespace {

bool NearlyEqual(float a, float b) {
    // The tolerance grows with the values but never drops below 0.000001; at 1000 it is 0.001.
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= 0.000001f * std::max(scale, 1.0f);
}

}  // namespace

void StageUIScoreText::Serialize(engine::Archive& ar) {
    ar("_text", _text);
    ar("_animationTime", _animationTime);
}

void StageUIScoreText::Start() {
    if (engine::ui::Text* t = _text.Get()) t->SetText("0");
}

void StageUIScoreText::SetValue(int v) {
    const float value = static_cast<float>(v);
    // A repeat of the running count's target must not restart it from the value shown.
    if (_isBusy && value == _targetValue) return;
    _targetValue = value;
    _animationStartValue = _curValue;
    _isBusy = !NearlyEqual(value, _curValue);
    if (_isBusy) _timer = 0.0f;
}

void StageUIScoreText::SetImmediate(int v) {
    _targetValue = static_cast<float>(v);
    _curValue = _targetValue;
    _animationStartValue = _curValue;
    _isBusy = false;
    _timer = 0.0f;
    Show();
}

void StageUIScoreText::Update() {
    if (!_isBusy) return;
    _timer += world().clock().deltaTime();
    // A duration of 0 or less finishes on the first Update and avoids dividing by zero.
    const float r = _animationTime > 0.0f ? std::min(_timer / _animationTime, 1.0f) : 1.0f;
    _curValue = _animationStartValue + r * (_targetValue - _animationStartValue);
    if (NearlyEqual(r, 1.0f)) {
        _isBusy = false;
        // Set exactly, since a rounding error just below 100 would be floored to 99.
        _curValue = _targetValue;
    }
    Show();
}

void StageUIScoreText::Show() {
    if (engine::ui::Text* t = _text.Get()) t->SetText(std::to_string(static_cast<long long>(std::floor(_curValue))));
}
