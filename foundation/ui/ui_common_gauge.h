// A gauge: a filled image, a "now/max" label and a power-up state on its
// animator. A gauge set while hidden plays its state when it is next shown.
#pragma once

#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/anim/animator_ids.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

class UICommonGauge : public engine::Component {
public:
    // Full-path ids of the power-up button's two states.
    static constexpr std::int32_t kEnablePowerUpState = engine::ConstStringToHash("PowerUpLayer.EnablePowerUp");
    static constexpr std::int32_t kDisablePowerUpState = engine::ConstStringToHash("PowerUpLayer.DisablePowerUp");

    // Label "{now}/{max}"; fill now / max clamped to [0, 1], or 1 when max <= 0.
    void Set(int nowParam, int maxParam, bool canRankUp);
    std::int32_t pendingState() const { return _animStateHash; }

    void OnEnable() override;
    void Serialize(engine::Archive& ar) {
        ar("_image", _image);
        ar("_text", _text);
        ar("_animator", _animator);
    }

    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::Animator> _animator;

private:
    void PlayPending();
    std::int32_t _animStateHash = 0;
};
