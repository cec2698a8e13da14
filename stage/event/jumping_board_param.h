// Data asset: the launch of a jumping board, applied by the player.
#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"

// Pairs each ratio curve with a time of its own, so gravity and move speed can vary over different
// spans. The hub sends it by const pointer, so receivers only read it.
class JumpingBoardParam {
public:
    float jumpSpd() const { return _jumpSpd; }
    // Returns a reference into this asset, valid only while the asset lives.
    const engine::AnimationCurve& gravityRatioAnm() const { return _gravityRatioAnm; }
    float gravityRatioAnmTime() const { return _gravityRatioAnmTime; }
    const engine::AnimationCurve& moveSpdRatioAnm() const { return _moveSpdRatioAnm; }
    float moveSpdRatioAnmTime() const { return _moveSpdRatioAnmTime; }

    void Serialize(engine::Archive& ar) {
        ar("_jumpSpd", _jumpSpd);
        ar("_gravityRatioAnm", _gravityRatioAnm);
        ar("_gravityRatioAnmTime", _gravityRatioAnmTime);
        ar("_moveSpdRatioAnm", _moveSpdRatioAnm);
        ar("_moveSpdRatioAnmTime", _moveSpdRatioAnmTime);
    }

    // Speed and times start at 0 until Serialize or other code sets them.
    float _jumpSpd = 0.0f;
    engine::AnimationCurve _gravityRatioAnm;
    float _gravityRatioAnmTime = 0.0f;
    engine::AnimationCurve _moveSpdRatioAnm;
    float _moveSpdRatioAnmTime = 0.0f;
};
