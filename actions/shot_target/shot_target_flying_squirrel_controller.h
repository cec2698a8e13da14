// ShotTargetFlyingSquirrelController: the flying squirrel waits (Impossible) until
// Pom's shot cursor reaches `_impossibleOffsetX` beyond it, then wakes (Before)
// already as far along its flight as it would be had it started when Pom was
// that far behind.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Archive;
}

class ST_Common;
class ST_StateBase_MoveSimple;

class ShotTargetFlyingSquirrelParam {
public:
    void Serialize(engine::Archive& ar);
    float _moveSpeed = 0.0f;
    float _moveAngle = 0.0f;
    float _impossibleOffsetX = 0.0f;
};

class ShotTargetFlyingSquirrelController : public engine::Component, public IRelocatable {
public:
    static constexpr float PLAYER_SPEED = 2.4f;

    void Start() override;
    void Update() override;
    void Relocate() override {}

    float borderX() const;
    engine::Vector3 firstPosition() const;

    void Serialize(engine::Archive& ar);

private:
    float moveSpeed() const { return _param != nullptr ? _param->_moveSpeed : 0.0f; }
    float moveAngle() const { return _param != nullptr ? _param->_moveAngle : 0.0f; }
    float impossibleOffsetX() const { return _param != nullptr ? _param->_impossibleOffsetX : 0.0f; }

    std::string _paramPath;
    const ShotTargetFlyingSquirrelParam* _param = nullptr;
    engine::Ref<ST_Common> _stCommon;
    engine::Ref<ST_StateBase_MoveSimple> _moveState;
    engine::Ref<engine::GameObject> _beforeModel;
};
