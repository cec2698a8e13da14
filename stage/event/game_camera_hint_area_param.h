// The camera hint carried by the hub's hint-area events. The hint-area component
// names it as its nested Param (using Param = GameCameraHintAreaParam).
#pragma once

#include "engine/core/serialization.h"
#include "engine/math/vector.h"

class GameCameraHintAreaParam {
public:
    engine::Vector2 camLookAtOffset() const { return _camLookAtOffset; }
    float camDistOffset() const { return _camDistOffset; }
    float transitionTime() const { return _transitionTime; }

    void Serialize(engine::Archive& ar) {
        ar("_camLookAtOffset", _camLookAtOffset);
        ar("_camDistOffset", _camDistOffset);
        ar("_transitionTime", _transitionTime);
    }

    engine::Vector2 _camLookAtOffset;
    float _camDistOffset = 0.0f;
    float _transitionTime = 0.0f;
};
