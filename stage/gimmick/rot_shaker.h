// Shakes the local rotation of several transforms at once (one rotation-shake
// tween each); `playing` is true until the first target's shake completes or
// the shake is killed. A new Play first finishes a running shake, so it starts
// from the unshaken rotation.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/rx/reactive_property.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

class RotShaker : public engine::Component {
public:
    struct Param {
        float duration = 0.5f;
        engine::Vector3 strength{0.0f, 0.0f, 30.0f};  // degrees per axis
        int vibrato = 10;
        float randomness = 90.0f;
        bool fadeOut = true;
        engine::Ease easeType = engine::Ease::Unset;  // Unset keeps the tween's own ease
    };

    void SetTargets(std::vector<engine::GameObject*> targets);
    // False (and a development log line) without a target.
    bool Play(const Param& param);
    void Kill();
    const engine::rx::IReadOnlyReactiveProperty<bool>& playing() const { return _playing; }
    bool isPlaying() const { return _playing.value(); }

    void OnDestroy() override;

private:
    void OnComplete();

    std::vector<engine::Ref<engine::GameObject>> _targets;
    engine::rx::ReactiveProperty<bool> _playing{false};
    std::vector<engine::TweenHandle> _tweens;
};
