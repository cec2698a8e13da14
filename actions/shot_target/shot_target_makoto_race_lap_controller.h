// ShotTargetMakotoRaceLapController: while its target is Before, the runner laps
// between `_lapLength` either side of `_base` at Pom's speed ratio.
#pragma once

#include "engine/core/object.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Archive;
}

class ST_Common;

class ShotTargetMakotoRaceLapController : public engine::Component, public IRelocatable {
public:
    void Update() override;
    void Relocate() override { _isMoveRight = true; }

    bool isMoveRight() const { return _isMoveRight; }

    void Serialize(engine::Archive& ar);

private:
    engine::Ref<engine::GameObject> _base;
    engine::Ref<engine::GameObject> _target;
    engine::Ref<ST_Common> _stCommon;
    float _lapLength = 1.5f;
    float _moveSpeed = 2.0f;
    bool _isMoveRight = true;
};
