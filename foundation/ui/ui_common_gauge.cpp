/*
 * Shows a value against its maximum. Set stores the animator state's id, and PlayPending plays and
 * clears it, at once on an active animator or later from OnEnable.
 */
#include "foundation/ui/ui_common_gauge.h"

#include <algorithm>
#include <string>

#include "foundation/ui/debug.h"

void UICommonGauge::Set(int nowParam, int maxParam, bool canRankUp) {
    if (engine::ui::Text* label = _text.Get()) {
        label->SetText(FormatIndexed("{0}/{1}", {std::to_string(nowParam), std::to_string(maxParam)}));
    }
    if (engine::ui::Image* fill = _image.Get()) {
        // Converted before dividing, so 1 of 4 gives 0.25, not an integer 0.
        float ratio = maxParam <= 0 ? 1.0f : static_cast<float>(nowParam) / static_cast<float>(maxParam);
        fill->SetFillAmount(std::clamp(ratio, 0.0f, 1.0f));
    }
    _animStateHash = canRankUp ? kEnablePowerUpState : kDisablePowerUpState;
    engine::Animator* a = _animator.Get();
    if (a != nullptr && a->isActiveAndEnabled()) PlayPending();
}

void UICommonGauge::OnEnable() { PlayPending(); }

void UICommonGauge::PlayPending() {
    if (_animStateHash == 0) return;
    engine::Animator* a = _animator.Get();
    if (a == nullptr) return;
    a->Play(_animStateHash);
    // Zero means nothing is pending, so showing the gauge again does not replay the state.
    _animStateHash = 0;
}
