// ShotTargetCursor: a screen marker that spins continuously and shows either
// the shot-target look or the hair-line look.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Archive;
}

class ShotTargetCursor : public engine::Component {
public:
    enum class Type : int { FOR_SHOT_TARGET = 0, FOR_KENOBASHI_TARGET = 1 };

    // Shows the look of `type`; any other value hides both.
    void SetType(Type type);

    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

    float curRotDeg() const { return _curRotDeg; }
    void SetCurRotDeg(float deg) { _curRotDeg = deg; }

private:
    float _rotSpeedDeg = 0.0f;
    float _curRotDeg = 0.0f;
    engine::Ref<engine::GameObject> _shotTargetObject;
    engine::Ref<engine::GameObject> _kenobashiTargetObject;
};
