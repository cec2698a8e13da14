// Easing functions: map the linear fraction of a tween's time (0..1) to the
// fraction of the way from start to end. Back and elastic leave [0, 1] between
// the ends; every ease gives exactly 0 at 0 and 1 at 1.
#pragma once

namespace engine {

enum class Ease {
    Unset = 0,  // keeps whatever ease the tween already has
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The ease every new tween starts with unless it is given another: a quadratic
// ease-out (fast start, gentle stop). Paths and sequences run linear instead.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to [0, 1]. Unset evaluates as kDefaultEase.
float EaseValue(Ease ease, float t);

const char* EaseName(Ease ease);

}  // namespace engine
