// KedamaParamObj: tuning of the kedama (fluff-ball) shot, "Game/Param/KedamaParam".
#pragma once

#include "engine/anim/animation_curve.h"

namespace engine {
class Archive;
}

class KedamaParamObj {
public:
    static constexpr const char* ASSET_PATH = "Game/Param/KedamaParam";

    float speed() const { return _speed; }
    float bulletEdPosDist() const { return _bulletEdPosDist; }
    const engine::AnimationCurve& scaleCurve() const { return _scaleCurve; }
    float topYOfs() const { return _topYOfs; }

    void Serialize(engine::Archive& ar);

    float _speed = 24.0f;             // along Z, units per second
    float _bulletEdPosDist = 5.0f;    // how far beyond the cursor the flight ends
    engine::AnimationCurve _scaleCurve;  // model scale over the flight's progress 0..1
    float _topYOfs = 0.0f;            // arc height, reached halfway to the cursor's depth
};
